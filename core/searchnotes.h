// SPDX-License-Identifier: MIT
#pragma once

#include "core/table.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace okved {

class EditionNotes;
struct NameSpan;

// The items of an edition's explanatory notes as the lines of a table the word search reads:
// each item a code's note includes ("- ремонт холодильников") under that code, and each item its
// note leaves to another code ("- ремонт компьютеров, см. 95.11") under the code it refers to.
// Only the codes `hasCode` accepts are kept; the references' own words ("см. 95.11") are left
// out. Texts are Windows-1251, as the notes give them.
class NoteItems {
public:
    NoteItems(const EditionNotes &notes, const std::function<bool(std::string_view)> &hasCode);
    NoteItems(const NoteItems &) = delete;
    NoteItems &operator=(const NoteItems &) = delete;

    const ClassifierTable &table() const { return m_table; }

private:
    static std::string linesOf(const EditionNotes &notes,
                               const std::function<bool(std::string_view)> &hasCode);

    std::string m_text;
    ClassifierTable m_table;
};

// Whether `count` of the words at `spans` (in text order, as a search hit marks them) stand
// within a run of `text` that has at most three other words in all.
bool holdsTogether(std::string_view text, const std::vector<NameSpan> &spans, std::size_t count);

} // namespace okved

// SPDX-License-Identifier: MIT
#pragma once

#include "core/section.h"

#include <string_view>

namespace okved {

class EditionNotes;
class Note;

// One code of an edition as the program reads it: its code and its name, cut once from the
// table's line when the table is made, the lettered section it stands in, and its explanatory
// note. Everything but the lookup (DecodeCodes and its batch index, which answer with the line
// whole) reads these, never the line. The texts are Windows-1251 views into the table's text.
struct Record {
    std::string_view code;
    std::string_view name;
    // The lettered section holding the code; none in a table made without sections.
    const Section *section = nullptr;
    // The notes of the record's edition, where it carries any: what note() asks.
    const EditionNotes *editionNotes = nullptr;

    // The code's explanatory note, or nullptr where it has none or its edition carries none. The
    // notes are read at the first note asked of any record, not with the table.
    const Note *note() const;
};

} // namespace okved

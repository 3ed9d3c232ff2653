// SPDX-License-Identifier: MIT
#pragma once

#include "core/section.h"
#include "core/treebuilder.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace okved {

namespace detail {
struct EditionFacts;
}

class ClassifierTable;
class CodeIndex;
class EditionNotes;
class TransitionKey;
class WordSearch;

// One edition of the classifier as the program carries it: OK 029-2001 (the historical one, the
// default) or OK 029-2014 ("ОКВЭД 2", in force now). Everything that differs between them is a
// value here, so code that serves one serves both by being handed the other edition. Both tables
// share one line layout (a space, the code left-aligned in 9 columns, the name from column 11),
// so DecodeCodes, the batch index and the word search serve either unchanged. Texts are
// Windows-1251, as in the tables. The two editions exist for the whole run; what is built on first
// use (the table's lines, the word search, the index, the code lookup) is built once, safely from
// any thread.
class Edition {
public:
    static const Edition &ok2001();
    static const Edition &ok2014();
    // The edition whose id() is `id`, or nullptr for no edition the program carries.
    static const Edition *byId(int id);
    // Every edition, the default (2001) first.
    static std::span<const Edition *const> all();

    int id() const { return m_id; } // 2001, 2014
    // "ОК 029-2001", "ОК 029-2014 (ОКВЭД 2)".
    std::string_view title() const { return m_title; }
    // Which release of the edition the program carries: "ред. на 01.11.2025" for 2014, taken from
    // the name of the file it was built from; empty for 2001, whose table is not dated.
    std::string_view release() const { return m_release; }
    // The title with the release, as every place that names the edition says it:
    // "ОК 029-2014 (ОКВЭД 2), ред. на 01.11.2025", "ОК 029-2001".
    std::string fullTitle() const;
    // The edition's name for its codes, as a caption writes it beside one: "ОКВЭД", "ОКВЭД 2".
    std::string_view codeLabel() const { return m_codeLabel; }
    // The part of the built-in thesaurus that gives this edition's codes (kThesaurusPart2001 …).
    std::string_view thesaurusPart() const { return m_thesaurusPart; }

    // The edition's lines in code order and their records (each in its section), made at first
    // use; the 2001 one is ClassifierTable::builtIn().
    const ClassifierTable &table() const;
    // The lettered sections over the table's lines, in letter order, with their subsections
    // (2001's C and D). A section's row is no line of the table: a letter typed alone decodes to
    // nothing.
    std::span<const Section> sections() const { return m_sections; }
    // The section or subsection whose letter is `letter`, or nullptr; `isSubsection`, when given,
    // tells which it is.
    const Section *sectionOfLetter(std::string_view letter, bool *isSubsection = nullptr) const;

    // The word search over the table (for 2001 the same as WordSearch::builtIn()), built on first
    // use. One thread at a time may search, as WordSearch says.
    const WordSearch &search() const;
    // The batch lookup's index over the table, built on first use.
    const CodeIndex &codeIndex() const;

    // The line whose code is exactly `code`, or nullopt; any bytes, never fails.
    std::optional<std::size_t> lineOfCode(std::string_view code) const;
    // The lines of the codes below `code` (those beginning with it followed by more), in code
    // order; empty for a code that is not in the edition.
    std::vector<std::size_t> subCodeLines(std::string_view code) const;

    // The levels its tree can be shown in, the default first: for 2001 the three-level tree, then
    // the standard's own levels (under its sections and subsections); for 2014 only the
    // standard's levels (under its sections).
    std::span<const TreeLevels> treeLevels() const { return m_treeLevels; }
    // The shape of the edition's tree in `levels`: its sections only by the standard's levels. A
    // level the edition does not offer gives its default.
    TreeShape treeShape(TreeLevels levels) const;
    // The edition's tree in `order` and `levels`, as treeShape() describes it.
    std::vector<TreeNode> tree(TreeOrder order, TreeLevels levels) const;

    // The explanatory notes the edition carries, read at their first use; nullptr for 2001,
    // which carries none. A record's note() finds its note here.
    const EditionNotes *notes() const;

    // The keys that start or end at this edition, each leading its codes to those of its other
    // end (TransitionKey::otherEnd()), in the order of those ends in all(): of the program's keys
    // (TransitionKey::builtIn()), built at the first call.
    std::span<const TransitionKey *const> keys() const;
    // Whether a key ending at this edition names codes it no longer holds (its withdrawn codes),
    // told without building the keys.
    bool lostCodes() const;

    Edition(const Edition &) = delete;
    Edition &operator=(const Edition &) = delete;
    ~Edition();

private:
    struct Lookups;
    explicit Edition(const detail::EditionFacts &facts);
    const Lookups &lookups() const;

    const detail::EditionFacts &m_facts;
    int m_id;
    std::string_view m_title, m_release, m_codeLabel;
    std::span<const Section> m_sections;
    std::span<const TreeLevels> m_treeLevels;
    std::string_view m_thesaurusPart;
    mutable std::once_flag m_notesMade;
    mutable std::unique_ptr<const EditionNotes> m_notes;
    mutable std::once_flag m_tableBuilt;
    mutable std::unique_ptr<const ClassifierTable> m_table;
    mutable std::once_flag m_searchBuilt;
    mutable std::unique_ptr<const WordSearch> m_search;
    mutable std::once_flag m_lookupsBuilt;
    mutable std::unique_ptr<const Lookups> m_lookups;
    mutable std::once_flag m_codeIndexBuilt;
    mutable std::unique_ptr<const CodeIndex> m_codeIndex;
    mutable std::once_flag m_keysFound;
    mutable std::vector<const TransitionKey *> m_keys;
};

} // namespace okved

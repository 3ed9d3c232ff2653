// SPDX-License-Identifier: MIT
#pragma once

#include "core/section.h"
#include "core/treebuilder.h"

#include <cstddef>
#include <string_view>

namespace okved::detail {

struct BuiltInNotes;

// One edition as the build made it: its own facts, as resources/editions.tsv gives them (texts in
// Windows-1251), and where its generated data lies. Each generator names what it writes for an
// edition by the edition's id (kTable2014Text, kSections2014, kRelease2014, kNotes2014), and
// tools/embed_editions writes this list over those names; the sizes are reached through pointers,
// so the list is fixed when the program is linked and costs nothing at start.
struct EditionFacts {
    int id;
    std::string_view title, codeLabel, thesaurusPart;
    const TreeLevels *treeLevels; // the levels its tree is shown in, the default first
    std::size_t treeLevelCount;
    const char *tableText; // the table's lines, in the program's line layout, joined by '\n'
    const std::size_t *tableSize;
    const Section *sections; // in letter order, over the table's lines
    const std::size_t *sectionCount;
    const std::string_view *release; // "ред. на DD.MM.YYYY"; nullptr for an undated table
    const BuiltInNotes *notes;       // nullptr for an edition that carries no notes
};

extern const EditionFacts kEditionFacts[]; // the default edition first
extern const std::size_t kEditionCount;

} // namespace okved::detail

// SPDX-License-Identifier: MIT
#pragma once

#include "core/section.h"

#include <string_view>

namespace okved {

// One code of an edition as the program reads it: its code and its name, cut once from the
// table's line when the table is made, and the lettered section it stands in. Everything but the
// lookup (DecodeCodes and its batch index, which answer with the line whole) reads these, never
// the line. The texts are Windows-1251 views into the table's text. The code's explanatory note,
// where the edition has one, is the edition's to give (Edition::notes()): the notes are read at
// their first use, not with the table.
struct Record {
    std::string_view code;
    std::string_view name;
    // The lettered section holding the code; none in a table made without sections.
    const Section *section = nullptr;
};

} // namespace okved

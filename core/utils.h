// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace okved {

class ClassifierTable;

// Turns what the user typed (Windows-1251, untrimmed: one code or a list in any punctuation) into
// the text the result box shows.
//
// Every run of dots and ASCII digits is a code; any other byte ends one. Each code, framed by one
// space on either side, is looked for in the table from the first line on; the first line holding
// it is that code's match. The matches are joined with ", " in the order typed (repeats listed
// again, misses adding nothing), and the first 10 characters of the joined text are cut off, so
// the first match shows its name alone and every further one its whole line.
//
// Leaves `result` untouched when `input` is empty once trimmed; otherwise assigns it, the empty
// string when nothing matched. Never fails.
void DecodeCodes(std::string_view input, const ClassifierTable &lines, std::string &result);

} // namespace okved

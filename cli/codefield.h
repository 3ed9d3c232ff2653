// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace okved {
class Edition;
}

namespace okved::cli {

// One code read from a spreadsheet's field.
struct FieldCode {
    std::string typed; // as it stands in the field
    std::string code;  // as read: the typed code, or what a repair made of it
    bool repaired() const { return typed != code; }
};

// The codes of a field that holds one code or a list of them (Windows-1251 or UTF-8: only ASCII
// matters). Codes are runs of digits and dots, and anything else separates them, but for two
// slips a spreadsheet makes of a code it took for a number, which are mended:
// - a decimal comma between two groups of digits alone ("15,11" is 15.11; "15,11,01" is a list);
// - a lost leading zero ("1.11" is 01.11), where the code as typed is not in `edition` and the
//   mended one is.
// Nothing else is guessed. A run of dots alone is no code.
std::vector<FieldCode> readFieldCodes(std::string_view field, const Edition &edition);

} // namespace okved::cli

// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace okved {

// Whether Windows-1251 text holds a Latin letter, so it might be Russian typed in the wrong layout.
bool hasLatinLetter(std::string_view text);

// Windows-1251 text read as keys of a standard Latin keyboard pressed in the Russian (ЙЦУКЕН)
// layout: "rfat" becomes "кафе". Latin letters and the keys that carry Russian letters ([ ] ; ' , .
// ` and their shifted forms) are mapped; every other byte stays.
std::string retypedInRussianLayout(std::string_view text);

} // namespace okved

// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace okved {

// The classifier, the lookup and the history file speak Windows-1251; the rest of the world speaks
// Unicode. These are the only crossings between the two, done by ICU.

// UTF-8 to Windows-1251. A character Windows-1251 lacks, and every ill-formed UTF-8 sequence,
// becomes '?'. Never fails.
std::string utf8ToCp1251(std::string_view utf8);

// The same, but refuses (nullopt) text that does not convert exactly; for data that must arrive whole.
std::optional<std::string> utf8ToCp1251Exact(std::string_view utf8);

// Windows-1251 to UTF-8 and to UTF-16; every byte has a character, so nothing is lost.
std::string cp1251ToUtf8(std::string_view cp1251);
std::u16string cp1251ToUtf16(std::string_view cp1251);

} // namespace okved

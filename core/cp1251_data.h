// SPDX-License-Identifier: MIT
#pragma once

#include <array>

// Generated at build time by tools/embed_cp1251 from ICU's windows-1251 converter.
namespace okved::detail {
// The character of each Windows-1251 byte, by the byte.
extern const std::array<char16_t, 256> kCp1251Characters;
} // namespace okved::detail

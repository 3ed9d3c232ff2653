// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <span>

// Generated at build time by tools/embed_cp1251 from ICU's windows-1251 converter and character
// properties, so that the program converts and folds text by ICU's rules without loading ICU.
namespace okved::detail {
// The character of each Windows-1251 byte, by the byte.
extern const std::array<char16_t, 256> kCp1251Characters;
// The case-folded character of each byte whose character is a letter or a digit; 0 for the rest.
extern const std::array<char16_t, 256> kCp1251FoldedLettersAndDigits;

// The code points from `first` to `last`, both included.
struct CodePointRange {
    char32_t first;
    char32_t last;
};
// Unicode's default-ignorable code points, which ICU's converter drops where the code page lacks
// them: the ranges in ascending order, none touching the next.
extern const std::span<const CodePointRange> kDefaultIgnorable;
} // namespace okved::detail

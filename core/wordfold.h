// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace okved {

// Words of Windows-1251 text as the word search sees them. A word is a run of letters and digits
// (Cyrillic and Latin, any case); every other byte, the no-break space and punctuation included,
// separates words. Letters are compared folded: ICU's case folding, and ё read as е.

// The folded form of a byte that belongs to a word, or '\0' for a separator.
char foldedWordByte(char byte);
// The same for every byte at once, for loops over much text; made at its first use.
const std::array<char, 256> &wordFoldTable();

// `text` folded byte by byte; separators are kept as they are, so offsets stay valid.
std::string foldedText(std::string_view text);

// Calls `visit(offset, length)` for each word of `text`, in order, until it returns false.
template <typename Visit> void forEachWord(std::string_view text, Visit &&visit)
{
    const std::array<char, 256> &fold = wordFoldTable();
    const auto inWord = [&](char c) { return fold[static_cast<unsigned char>(c)] != '\0'; };
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !inWord(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && inWord(text[i]))
            ++i;
        if (i > start && !visit(start, i - start))
            return;
    }
}

} // namespace okved

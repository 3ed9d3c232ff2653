// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct sb_stemmer;

namespace okved {

// Russian word stems by the Snowball stemmer, which works in UTF-8; words come and go in
// Windows-1251 through the encoding crossing. The stemmer's library is loaded by the first
// RussianStemmer made, not when the program starts.
// The folded words the build stemmed, each with the length of its stem, which is always a prefix
// of the word: one block of text and offsets into it, so the program loads no pointers for them.
struct KnownStemEntry {
    std::uint32_t offset; // of the word in the text
    std::uint8_t length;
    std::uint8_t stemLength;
};

struct KnownStems {
    const char *text = nullptr;
    std::span<const KnownStemEntry> entries; // in the byte order of their words

    std::string_view wordOf(const KnownStemEntry &entry) const
    {
        return {text + entry.offset, entry.length};
    }
    // The stem of `word`, if it is one of the entries'.
    std::optional<std::string_view> stemOf(std::string_view word) const;
};

class RussianStemmer {
public:
    // Throws std::runtime_error when the stemmer library cannot be loaded or lacks the Russian
    // algorithm. Knows the stems the build took of every word of the tables, the notes and the
    // thesaurus (core/knownstems.cpp).
    RussianStemmer();
    // The same with `known` in their place; empty: none.
    explicit RussianStemmer(KnownStems known);
    ~RussianStemmer();
    RussianStemmer(const RussianStemmer &) = delete;
    RussianStemmer &operator=(const RussianStemmer &) = delete;

    // The stem of one folded word (lower case, Windows-1251); a word the stemmer leaves alone, or
    // cannot stem, comes back whole. A word the build stemmed is looked up, not stemmed again.
    std::string stem(std::string_view word);

private:
    std::string stemAnew(std::string_view word);

    KnownStems m_known;
    sb_stemmer *m_stemmer;
};

} // namespace okved

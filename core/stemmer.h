// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

struct sb_stemmer;

namespace okved {

// Russian word stems by the Snowball stemmer, which works in UTF-8; words come and go in
// Windows-1251 through the encoding crossing. The stemmer's library is loaded by the first
// RussianStemmer made, not when the program starts.
class RussianStemmer {
public:
    // Throws std::runtime_error when the stemmer library cannot be loaded or lacks the Russian
    // algorithm.
    RussianStemmer();
    ~RussianStemmer();
    RussianStemmer(const RussianStemmer &) = delete;
    RussianStemmer &operator=(const RussianStemmer &) = delete;

    // The stem of one folded word (lower case, Windows-1251); a word the stemmer leaves alone, or
    // cannot stem, comes back whole.
    std::string stem(std::string_view word);

private:
    sb_stemmer *m_stemmer;
};

} // namespace okved

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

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
    // cannot stem, comes back whole. A word stemmed before is answered from memory: the names and
    // the thesaurus say the same words many times over.
    std::string stem(std::string_view word);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view word) const
        {
            return std::hash<std::string_view>{}(word);
        }
    };

    std::string stemAnew(std::string_view word);

    sb_stemmer *m_stemmer;
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> m_stems;
};

} // namespace okved

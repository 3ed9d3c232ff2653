// SPDX-License-Identifier: MIT
#include "core/stemmer.h"

#include "core/encoding.h"

#include <libstemmer.h>

#include <stdexcept>

namespace okved {

RussianStemmer::RussianStemmer()
    : m_stemmer(sb_stemmer_new("russian", "UTF_8"))
{
    if (!m_stemmer)
        throw std::runtime_error("the Snowball stemmer has no Russian algorithm");
}

RussianStemmer::~RussianStemmer()
{
    sb_stemmer_delete(m_stemmer);
}

std::string RussianStemmer::stem(std::string_view word)
{
    const std::string utf8 = cp1251ToUtf8(word);
    const sb_symbol *stemmed = sb_stemmer_stem(
        m_stemmer, reinterpret_cast<const sb_symbol *>(utf8.data()), static_cast<int>(utf8.size()));
    if (!stemmed)
        return std::string(word);
    const std::string_view stemUtf8(reinterpret_cast<const char *>(stemmed),
                                    static_cast<std::size_t>(sb_stemmer_length(m_stemmer)));
    // The stem is a prefix of the word it came from, so it always converts back exactly.
    return utf8ToCp1251(stemUtf8);
}

} // namespace okved

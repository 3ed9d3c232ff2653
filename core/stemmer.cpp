// SPDX-License-Identifier: MIT
#include "core/stemmer.h"

#include "core/encoding.h"
#include "core/sharedlibrary.h"

#include <libstemmer.h>

#include <algorithm>

#include <stdexcept>

namespace okved {

namespace {

// The Snowball library is opened at the first stemmer, not linked: loading it at start mapped and
// relocated the tables of every language it has, for a word search the user may never make.
struct Snowball {
    decltype(sb_stemmer_new) *create;
    decltype(sb_stemmer_delete) *destroy;
    decltype(sb_stemmer_stem) *stem;
    decltype(sb_stemmer_length) *length;
};

const Snowball &snowball()
{
    static const Snowball functions = [] {
        static const SharedLibrary library(OKVED_STEMMER_LIBRARY);
        return Snowball{library.function<decltype(sb_stemmer_new)>("sb_stemmer_new"),
                        library.function<decltype(sb_stemmer_delete)>("sb_stemmer_delete"),
                        library.function<decltype(sb_stemmer_stem)>("sb_stemmer_stem"),
                        library.function<decltype(sb_stemmer_length)>("sb_stemmer_length")};
    }();
    return functions;
}

} // namespace

std::optional<std::string_view> KnownStems::stemOf(std::string_view word) const
{
    const auto found = std::lower_bound(entries.begin(), entries.end(), word,
                                        [&](const KnownStemEntry &entry, std::string_view sought) {
                                            return wordOf(entry) < sought;
                                        });
    if (found == entries.end() || wordOf(*found) != word)
        return std::nullopt;
    return word.substr(0, found->stemLength);
}

RussianStemmer::RussianStemmer(KnownStems known)
    : m_known(known), m_stemmer(snowball().create("russian", "UTF_8"))
{
    if (!m_stemmer)
        throw std::runtime_error("the Snowball stemmer has no Russian algorithm");
}

RussianStemmer::~RussianStemmer()
{
    snowball().destroy(m_stemmer);
}

std::string RussianStemmer::stem(std::string_view word)
{
    if (const auto built = m_known.stemOf(word))
        return std::string(*built);
    return stemAnew(word);
}

std::string RussianStemmer::stemAnew(std::string_view word)
{
    const std::string utf8 = cp1251ToUtf8(word);
    const Snowball &functions = snowball();
    const sb_symbol *stemmed = functions.stem(
        m_stemmer, reinterpret_cast<const sb_symbol *>(utf8.data()), static_cast<int>(utf8.size()));
    if (!stemmed)
        return std::string(word);
    const std::string_view stemUtf8(reinterpret_cast<const char *>(stemmed),
                                    static_cast<std::size_t>(functions.length(m_stemmer)));
    // The stem is a prefix of the word it came from, so it always converts back exactly.
    return utf8ToCp1251(stemUtf8);
}

} // namespace okved

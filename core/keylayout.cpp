// SPDX-License-Identifier: MIT
#include "core/keylayout.h"

#include "core/encoding.h"

#include <array>

namespace okved {
namespace {

// The same keys on the two layouts, position by position (a keyboard fact, not a transliteration).
constexpr std::string_view kLatinKeys = "`qwertyuiop[]asdfghjkl;'zxcvbnm,."
                                        "~QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>";
constexpr std::string_view kRussianKeys = "ёйцукенгшщзхъфывапролджэячсмитьбю"
                                          "ЁЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ";

const std::array<char, 256> &russianByKey()
{
    static const std::array<char, 256> table = [] {
        std::array<char, 256> map{};
        // Every byte starts as itself, so one that is not in kLatinKeys, such as a digit or a
        // Cyrillic letter, passes through unchanged.
        for (int byte = 0; byte < 256; ++byte)
            map[byte] = static_cast<char>(byte);
        // A Cyrillic letter is two bytes in UTF-8 but one in Windows-1251, so only after
        // conversion does index i mean the same key in both strings: 'r' and 'к' are both at 4.
        const std::string russian = utf8ToCp1251(kRussianKeys);
        for (std::size_t i = 0; i < kLatinKeys.size() && i < russian.size(); ++i)
            map[static_cast<unsigned char>(kLatinKeys[i])] = russian[i];
        return map;
    }();
    return table;
}

} // namespace

bool hasLatinLetter(std::string_view text)
{
    for (const char c : text) {
        // Cyrillic letters in Windows-1251 are bytes from 128 up, outside both ranges whether char
        // is signed or not.
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            return true;
    }
    return false;
}

std::string retypedInRussianLayout(std::string_view text)
{
    const std::array<char, 256> &map = russianByKey();
    std::string out(text);
    // Each byte is replaced by exactly one, so length and offsets stay those of `text`.
    for (char &c : out)
        c = map[static_cast<unsigned char>(c)];
    return out;
}

} // namespace okved

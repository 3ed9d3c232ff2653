// SPDX-License-Identifier: MIT
#include "core/wordfold.h"

#include "core/encoding.h"

#include <unicode/uchar.h>

#include <array>

namespace okved {
namespace {

// Names and queries are written with е where ё is meant as often as not.
constexpr UChar32 kYo = 0x0451;
constexpr UChar32 kYe = 0x0435;

// One entry per Windows-1251 byte, derived from ICU's character properties once: the folded byte
// of a letter or digit, '\0' for everything else.
const std::array<char, 256> &foldTable()
{
    static const std::array<char, 256> table = [] {
        std::string bytes(256, '\0');
        for (int byte = 0; byte < 256; ++byte)
            bytes[byte] = static_cast<char>(byte);
        const std::u16string characters = cp1251ToUtf16(bytes);
        std::array<char, 256> folded{};
        for (std::size_t byte = 0; byte < 256; ++byte) {
            const UChar32 c = characters[byte];
            if (!u_isalpha(c) && !u_isdigit(c))
                continue;
            UChar32 f = u_foldCase(c, U_FOLD_CASE_DEFAULT);
            if (f == kYo)
                f = kYe;
            // A letter whose folded form the code page lacks stays as it is.
            const std::size_t at = characters.find(static_cast<char16_t>(f));
            folded[byte] = static_cast<char>(at == std::u16string::npos ? byte : at);
        }
        return folded;
    }();
    return table;
}

} // namespace

const std::array<char, 256> &wordFoldTable()
{
    return foldTable();
}

char foldedWordByte(char byte)
{
    return foldTable()[static_cast<unsigned char>(byte)];
}

std::string foldedText(std::string_view text)
{
    std::string out(text);
    for (char &c : out) {
        if (const char f = foldedWordByte(c))
            c = f;
    }
    return out;
}

} // namespace okved

// SPDX-License-Identifier: MIT
#include "core/wordfold.h"

#include "core/cp1251_data.h"
#include "core/encoding.h"

#include <array>

namespace okved {
namespace {

// Names and queries are written with е where ё is meant as often as not.
constexpr char16_t kYo = 0x0451;
constexpr char16_t kYe = 0x0435;

// One entry per Windows-1251 byte, derived once from ICU's case folding as the build took it: the
// folded byte of a letter or digit, '\0' for everything else.
const std::array<char, 256> &foldTable()
{
    static const std::array<char, 256> table = [] {
        std::string bytes(256, '\0');
        for (int byte = 0; byte < 256; ++byte)
            bytes[byte] = static_cast<char>(byte);
        const std::u16string characters = cp1251ToUtf16(bytes);
        std::array<char, 256> folded{};
        for (std::size_t byte = 0; byte < 256; ++byte) {
            char16_t f = detail::kCp1251FoldedLettersAndDigits[byte];
            if (f == 0)
                continue;
            if (f == kYo)
                f = kYe;
            // A letter whose folded form the code page lacks stays as it is.
            const std::size_t at = characters.find(f);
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

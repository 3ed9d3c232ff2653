// SPDX-License-Identifier: MIT
//
// embed_cp1251 OUTPUT
//
// Writes what the program's conversions and word folding take from ICU into a C++ source, so that
// the program follows ICU's rules without loading ICU when it runs: the character of every
// Windows-1251 byte, as ICU's windows-1251 converter decodes it; the case-folded form of each of
// those characters that is a letter or a digit (core/wordfold.cpp); and the default-ignorable code
// points, which the converter drops where the code page lacks them (core/encoding.cpp). Fails, and
// writes nothing, when ICU lacks the converter or it does not decode each of the 256 bytes to a
// character of its own, ASCII to itself, as the program's conversions rely on.
#include "settings/wholefile.h"

#include <QByteArray>
#include <QString>

#include <unicode/uchar.h>
#include <unicode/ucnv.h>

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

struct ConverterCloser {
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};

std::optional<std::array<char16_t, 256>> icuCharacters()
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, ConverterCloser> converter(
        ucnv_open("windows-1251", &status));
    if (U_FAILURE(status))
        return std::nullopt;
    char bytes[256];
    for (int i = 0; i < 256; ++i)
        bytes[i] = static_cast<char>(i);
    std::array<char16_t, 256> characters{};
    const int32_t written =
        ucnv_toUChars(converter.get(), characters.data(), 256, bytes, 256, &status);
    if (written != 256 || (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING))
        return std::nullopt;
    std::set<char16_t> distinct;
    for (int i = 0; i < 256; ++i) {
        const bool fits = i < 0x80 ? characters[i] == i : characters[i] >= 0x80;
        if (!fits || !distinct.insert(characters[i]).second)
            return std::nullopt;
    }
    return characters;
}

// The case-folded form of each character that is a letter or a digit, 0 for the others. The
// characters of the code page lie in the Basic Multilingual Plane, and so do their folded forms.
std::array<char16_t, 256> foldedLettersAndDigits(const std::array<char16_t, 256> &characters)
{
    std::array<char16_t, 256> folded{};
    for (int i = 0; i < 256; ++i) {
        const UChar32 c = characters[i];
        if (u_isalpha(c) || u_isdigit(c))
            folded[i] = static_cast<char16_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT));
    }
    return folded;
}

// The default-ignorable code points as ranges of first and last, ascending.
std::vector<std::pair<UChar32, UChar32>> defaultIgnorable()
{
    std::vector<std::pair<UChar32, UChar32>> ranges;
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        if (!u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
            continue;
        if (!ranges.empty() && ranges.back().second == c - 1)
            ranges.back().second = c;
        else
            ranges.emplace_back(c, c);
    }
    return ranges;
}

QByteArray hex(UChar32 c)
{
    return "0x" + QByteArray::number(c, 16).rightJustified(4, '0');
}

// A table of 256 characters as the lines of a C++ initializer.
QByteArray characterTable(const std::array<char16_t, 256> &characters)
{
    QByteArray lines;
    for (int i = 0; i < 256; ++i) {
        lines += (i % 8 == 0 ? "    " : " ") + QByteArray("u'\\x")
            + QByteArray::number(characters[i], 16).rightJustified(4, '0') + "',"
            + (i % 8 == 7 ? "\n" : "");
    }
    return lines;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: embed_cp1251 OUTPUT\n");
        return 2;
    }
    const std::optional<std::array<char16_t, 256>> characters = icuCharacters();
    if (!characters) {
        std::fprintf(stderr,
                     "embed_cp1251: ICU has no windows-1251 converter that maps every byte\n");
        return 1;
    }
    const std::vector<std::pair<UChar32, UChar32>> ignorable = defaultIgnorable();
    if (ignorable.empty()) {
        std::fprintf(stderr, "embed_cp1251: ICU names no default-ignorable code points\n");
        return 1;
    }
    QByteArray source = "// Generated at build time by tools/embed_cp1251 from ICU's windows-1251 "
                        "converter and character properties.\n#include \"core/cp1251_data.h\"\n\n"
                        "const std::array<char16_t, 256> okved::detail::kCp1251Characters{\n"
        + characterTable(*characters) + "};\n\n"
        + "const std::array<char16_t, 256> okved::detail::kCp1251FoldedLettersAndDigits{\n"
        + characterTable(foldedLettersAndDigits(*characters)) + "};\n\n"
        + "namespace {\nconstexpr okved::detail::CodePointRange kDefaultIgnorableRanges[]{\n";
    for (const auto &[first, last] : ignorable)
        source += "    {" + hex(first) + ", " + hex(last) + "},\n";
    source +=
        "};\n} // namespace\n\n"
        "const std::span<const okved::detail::CodePointRange> okved::detail::kDefaultIgnorable{\n"
        "    kDefaultIgnorableRanges};\n";
    if (const std::optional<QString> reason =
            okved::replaceFileWith(QString::fromLocal8Bit(argv[1]), source)) {
        std::fprintf(stderr, "embed_cp1251: cannot write %s: %s\n", argv[1], qPrintable(*reason));
        return 1;
    }
    return 0;
}

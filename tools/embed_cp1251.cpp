// SPDX-License-Identifier: MIT
//
// embed_cp1251 OUTPUT
//
// Writes the character of every Windows-1251 byte, as ICU's windows-1251 converter decodes it, into
// a C++ source, so that the program converts by ICU's mapping without opening ICU's converter data
// when it starts. Fails, and writes nothing, when ICU lacks the converter or it does not decode
// each of the 256 bytes to a character of its own, ASCII to itself, as the program's conversions
// rely on (core/encoding.cpp).
#include "settings/wholefile.h"

#include <QByteArray>
#include <QString>

#include <unicode/ucnv.h>

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>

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
    QByteArray source = "// Generated at build time by tools/embed_cp1251 from ICU's windows-1251 "
                        "converter.\n#include \"core/cp1251_data.h\"\n\n"
                        "const std::array<char16_t, 256> okved::detail::kCp1251Characters{\n";
    for (int i = 0; i < 256; ++i) {
        source += (i % 8 == 0 ? "    " : " ") + QByteArray("u'\\x")
            + QByteArray::number((*characters)[i], 16).rightJustified(4, '0') + "',"
            + (i % 8 == 7 ? "\n" : "");
    }
    source += "};\n";
    if (const std::optional<QString> reason =
            okved::replaceFileWith(QString::fromLocal8Bit(argv[1]), source)) {
        std::fprintf(stderr, "embed_cp1251: cannot write %s: %s\n", argv[1], qPrintable(*reason));
        return 1;
    }
    return 0;
}

// SPDX-License-Identifier: MIT
#include "core/encoding.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace okved {
namespace {

struct ConverterCloser {
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter openCp1251()
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open("windows-1251", &status));
    if (U_FAILURE(status))
        throw std::runtime_error("ICU has no windows-1251 converter");
    return converter;
}

// Encodes UTF-16 to Windows-1251; in exact mode an unmappable character is a failure, otherwise
// it becomes '?' (ICU's own substitute for this code page is the control character 0x1A).
std::optional<std::string> encode(const icu::UnicodeString &text, bool exact)
{
    Converter converter = openCp1251();
    UErrorCode status = U_ZERO_ERROR;
    if (exact) {
        ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                              &status);
    } else {
        ucnv_setSubstChars(converter.get(), "?", 1, &status);
    }
    // A single-byte code page never needs more than one byte per UTF-16 unit.
    std::string out(static_cast<std::size_t>(text.length()), '\0');
    const int32_t written = ucnv_fromUChars(converter.get(), out.data(),
                                            static_cast<int32_t>(out.size()), text.getBuffer(),
                                            text.length(), &status);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(written));
    return out;
}

icu::UnicodeString fromUtf8(std::string_view utf8)
{
    // ICU replaces every ill-formed sequence with U+FFFD, which Windows-1251 lacks.
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

// Windows-1251 is a single-byte code page, so decoding is one lookup per byte. The 256 characters
// come from ICU's converter once, at first use.
const std::array<char16_t, 256> &cp1251Characters()
{
    static const std::array<char16_t, 256> characters = [] {
        char bytes[256];
        for (int i = 0; i < 256; ++i)
            bytes[i] = static_cast<char>(i);
        Converter converter = openCp1251();
        UErrorCode status = U_ZERO_ERROR;
        std::array<char16_t, 256> decoded{};
        const int32_t written = ucnv_toUChars(converter.get(), decoded.data(), 256, bytes, 256, &status);
        if (written != 256 || (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING))
            throw std::runtime_error("ICU's windows-1251 converter is not single-byte");
        return decoded;
    }();
    return characters;
}

} // namespace

std::string utf8ToCp1251(std::string_view utf8)
{
    return encode(fromUtf8(utf8), false).value_or(std::string());
}

std::optional<std::string> utf8ToCp1251Exact(std::string_view utf8)
{
    const icu::UnicodeString text = fromUtf8(utf8);
    if (text.indexOf(char16_t(0xFFFD)) >= 0)
        return std::nullopt;
    return encode(text, true);
}

std::string cp1251ToUtf8(std::string_view cp1251)
{
    const std::u16string text = cp1251ToUtf16(cp1251);
    std::string out;
    icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size())).toUTF8String(out);
    return out;
}

std::u16string cp1251ToUtf16(std::string_view cp1251)
{
    const std::array<char16_t, 256> &characters = cp1251Characters();
    std::u16string text(cp1251.size(), u'\0');
    for (std::size_t i = 0; i < cp1251.size(); ++i)
        text[i] = characters[static_cast<unsigned char>(cp1251[i])];
    return text;
}

} // namespace okved

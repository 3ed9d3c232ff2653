// SPDX-License-Identifier: MIT
#include "core/encoding.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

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

icu::UnicodeString fromCp1251(std::string_view cp1251)
{
    Converter converter = openCp1251();
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text;
    const auto length = static_cast<int32_t>(cp1251.size());
    char16_t *buffer = text.getBuffer(length);
    const int32_t written = ucnv_toUChars(converter.get(), buffer, length, cp1251.data(), length,
                                          &status);
    text.releaseBuffer(U_SUCCESS(status) || status == U_STRING_NOT_TERMINATED_WARNING ? written : 0);
    return text;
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
    std::string out;
    fromCp1251(cp1251).toUTF8String(out);
    return out;
}

std::u16string cp1251ToUtf16(std::string_view cp1251)
{
    const icu::UnicodeString text = fromCp1251(cp1251);
    return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

} // namespace okved

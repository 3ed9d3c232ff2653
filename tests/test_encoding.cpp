// SPDX-License-Identifier: MIT
// The table-driven conversions against ICU's own windows-1251 converter, which they replace: every
// Windows-1251 byte, every Unicode code point, ill-formed UTF-8, and text arriving in pieces.
#include "core/encoding.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Makes unique_ptr release the converter with ucnv_close(), the counterpart of ucnv_open(), on
// every way out of a helper.
struct ConverterCloser {
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};

// Each call opens a converter of its own, so the substitute set in one helper cannot leak into
// another. The check is an EXPECT because an ASSERT returns without a value and does not compile
// in a function that returns one.
std::unique_ptr<UConverter, ConverterCloser> icuConverter()
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open("windows-1251", &status));
    EXPECT_TRUE(U_SUCCESS(status));
    return converter;
}

// What ICU's converter makes of UTF-8: ill-formed sequences read as U+FFFD, then every character
// Windows-1251 lacks substituted by '?'.
std::string icuUtf8ToCp1251(std::string_view utf8)
{
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    auto converter = icuConverter();
    UErrorCode status = U_ZERO_ERROR;
    // Without this ICU would write its own default substitute instead of '?', and the comparison
    // with utf8ToCp1251() would fail.
    ucnv_setSubstChars(converter.get(), "?", 1, &status);
    // A UTF-16 unit yields at most one byte; the extra one leaves room for the terminating null
    // and keeps the buffer from being empty for empty text.
    std::string out(static_cast<std::size_t>(text.length()) + 1, '\0');
    const int32_t written =
        ucnv_fromUChars(converter.get(), out.data(), static_cast<int32_t>(out.size()),
                        text.getBuffer(), text.length(), &status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    // The result can be shorter than the buffer: an emoji takes two UTF-16 units but becomes a
    // single '?', so of three bytes only one is kept.
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::string icuCp1251ToUtf8(std::string_view cp1251)
{
    auto converter = icuConverter();
    UErrorCode status = U_ZERO_ERROR;
    std::u16string text(cp1251.size() + 1, u'\0');
    const int32_t written =
        ucnv_toUChars(converter.get(), text.data(), static_cast<int32_t>(text.size()),
                      cp1251.data(), static_cast<int32_t>(cp1251.size()), &status);
    std::string out;
    // This constructor aliases the buffer without copying it; false says that the text need not be
    // null-terminated at `written`.
    icu::UnicodeString(false, text.data(), written).toUTF8String(out);
    return out;
}

std::string utf8Of(UChar32 codePoint)
{
    std::string out;
    icu::UnicodeString(codePoint).toUTF8String(out);
    return out;
}

// Every byte has to survive the way to UTF-8 and back, in the lossy and the exact conversion
// alike, so no two bytes may decode to the same character.
TEST(Encoding, EveryWindows1251ByteAsIcuDecodesIt)
{
    for (int i = 0; i < 256; ++i) {
        const std::string byte(1, static_cast<char>(i));
        const std::string utf8 = okved::cp1251ToUtf8(byte);
        EXPECT_EQ(utf8, icuCp1251ToUtf8(byte)) << "byte " << i;
        EXPECT_EQ(okved::utf8ToCp1251(utf8), byte) << "byte " << i;
        EXPECT_EQ(okved::utf8ToCp1251Exact(utf8), byte) << "byte " << i;
        // charAt(0) is enough, as each byte decodes to a single UTF-16 unit.
        EXPECT_EQ(okved::cp1251ToUtf16(byte),
                  std::u16string(1, icu::UnicodeString::fromUTF8(utf8).charAt(0)))
            << "byte " << i;
    }
}

TEST(Encoding, EveryCodePointAsIcuEncodesIt)
{
    std::string all;
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates are not characters and have no well-formed UTF-8; illFormed() covers their
        // encoded forms.
        if (c < 0xD800 || c > 0xDFFF)
            all += utf8Of(c);
    }
    const std::string ours = okved::utf8ToCp1251(all);
    const std::string icus = icuUtf8ToCp1251(all);
    // Equal sizes are needed before the loop below may index both strings.
    ASSERT_EQ(ours.size(), icus.size());
    for (std::size_t i = 0; i < ours.size(); ++i)
        ASSERT_EQ(ours[i], icus[i]) << "at the " << i << "th code point (surrogates left out)";
}

// Truncated, overlong, surrogate and out-of-range forms, stray trail bytes and bytes UTF-8 never
// uses.
const std::vector<std::string> &illFormed()
{
    // Built once and handed out by reference. Some entries mix good and bad bytes: in
    // "\xD0\xD0\x96" only the first byte is ill-formed, and the two after it still have to read as
    // Ж.
    static const std::vector<std::string> cases{"\x80",
                                                "\xBF",
                                                "\xC0\x80",
                                                "\xC1\xBF",
                                                "\xC2",
                                                "\xC3\x28",
                                                "\xD0",
                                                "\xE0\x80\x80",
                                                "\xE0\xA0",
                                                "\xE2\x82",
                                                "\xED\xA0\x80",
                                                "\xED\xBF\xBF",
                                                "\xEF\xBF",
                                                "\xF0\x80\x80\x80",
                                                "\xF0\x90\x80",
                                                "\xF4\x90\x80\x80",
                                                "\xF5\x80\x80\x80",
                                                "\xF8\x88\x80\x80\x80",
                                                "\xFE",
                                                "\xFF",
                                                "\xD0\xD0\x96",
                                                "\xE2\x82\xAC\x80",
                                                "\xF0\x9F\x98",
                                                "\xF0\x9F\x98\x80\x80"};
    return cases;
}

TEST(Encoding, IllFormedUtf8AsIcuReadsIt)
{
    for (const std::string &bad : illFormed()) {
        // The bad bytes stand once before a letter and once at the very end, since a cut-off
        // sequence can be ended by either.
        const std::string text = "a" + bad + "b\xD0\x96" + bad;
        EXPECT_EQ(okved::utf8ToCp1251(text), icuUtf8ToCp1251(text)) << testing::PrintToString(text);
        EXPECT_EQ(okved::utf8ToCp1251Exact(text), std::nullopt) << testing::PrintToString(text);
    }
    // The fixed seed repeats the same texts on every run, so a failure can be reproduced. Lengths
    // go from 0 to 39, fifty texts of each.
    std::mt19937 random(20030101);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        std::string text(static_cast<std::size_t>(round % 40), '\0');
        for (char &c : text)
            c = static_cast<char>(byte(random));
        ASSERT_EQ(okved::utf8ToCp1251(text), icuUtf8ToCp1251(text)) << testing::PrintToString(text);
    }
}

TEST(Encoding, ExactRefusesOnlyWhatDoesNotConvert)
{
    EXPECT_EQ(okved::utf8ToCp1251Exact("Ёж ё №"), "\xA8\xE6 \xB8 \xB9");
    EXPECT_EQ(okved::utf8ToCp1251Exact("a中"), std::nullopt);
    // Well-formed input, yet refused: Windows-1251 has no such character.
    EXPECT_EQ(okved::utf8ToCp1251Exact("\xEF\xBF\xBD"), std::nullopt);  // U+FFFD itself
    EXPECT_EQ(okved::utf8ToCp1251Exact("a\xE2\x80\x8B"), std::nullopt); // a zero-width space
    // The lossy conversion drops the zero-width space altogether instead of writing '?'. The
    // literal is split because the hex escape would otherwise take the 5 as one more digit.
    EXPECT_EQ(okved::utf8ToCp1251("1\xE2\x80\x8B"
                                  "5"),
              "15");
    // The length is given because a null byte is ordinary text here and must not end the string.
    EXPECT_EQ(okved::utf8ToCp1251Exact(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Encoding, PlainAsciiPassesWithoutACopy)
{
    okved::Utf8ToCp1251Stream stream;
    std::string out = "old";
    const std::string_view ascii = "15.11, 01.1\n";
    // Equal addresses show that the returned view is the caller's own text and not a copy in
    // `out`.
    EXPECT_EQ(stream.converted(ascii, out).data(), ascii.data());
    EXPECT_EQ(stream.converted("\xD0\x96 1", out), "\xC6 1");
    EXPECT_EQ(out, "\xC6 1"); // cleared first
}

// Every way of cutting a text into two or three pieces converts as the whole does.
TEST(Encoding, PiecesConvertAsTheWhole)
{
    // A copy, since more texts are added and illFormed() returns a shared list.
    std::vector<std::string> texts = illFormed();
    texts.push_back("Ёж \xE2\x82\xAC 中😀 15.11");
    texts.push_back("\xD0\x96 15.11, 01.1\xD0\x96"); // ASCII between cut characters
    for (const std::string &bad : illFormed())
        texts.push_back("\xD0\x96" + bad + "\xF0\x9F\x98\x80" + bad + "z");
    for (const std::string &text : texts) {
        const std::string whole = okved::utf8ToCp1251(text);
        // Both cuts run from 0 to the full size and may coincide, so empty pieces are covered too.
        // A text of 5 bytes is cut in 21 ways.
        for (std::size_t first = 0; first <= text.size(); ++first) {
            for (std::size_t second = first; second <= text.size(); ++second) {
                const std::string_view pieces[] = {
                    std::string_view(text).substr(0, first),
                    std::string_view(text).substr(first, second - first),
                    std::string_view(text).substr(second)};
                // New streams for each cut, as a stream carries an unfinished character over from
                // one piece to the next.
                okved::Utf8ToCp1251Stream stream;
                std::string out;
                // The same pieces through converted(), which passes plain ASCII on as it stands.
                okved::Utf8ToCp1251Stream passing;
                std::string passed;
                std::string scratch;
                for (const std::string_view piece : pieces) {
                    stream.convert(piece, out);
                    // Appended at once, because the view may point into `scratch`, which the next
                    // call overwrites.
                    passed.append(passing.converted(piece, scratch));
                }
                // A text that ends inside a character, such as "\xD0", leaves bytes waiting in the
                // stream; finish() writes what they become, and without it the result would be
                // shorter than the whole.
                stream.finish(out);
                passing.finish(passed);
                ASSERT_EQ(out, whole)
                    << testing::PrintToString(text) << " cut at " << first << ", " << second;
                ASSERT_EQ(passed, whole)
                    << testing::PrintToString(text) << " cut at " << first << ", " << second;
            }
        }
    }
}

} // namespace

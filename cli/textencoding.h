// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace okved::cli {

// The two encodings a Russian spreadsheet writes its text files in.
enum class TextEncoding { Utf8, Cp1251 };

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Whether bytes that come in pieces are well-formed UTF-8 (no overlong forms, surrogates or
// code points past U+10FFFF). Windows-1251 text with a letter in it is not, but for a freak
// pair or two: a letter's byte (0xC0 to 0xFF) is a lead byte of UTF-8, and the byte after it is
// a continuation byte (0x80 to 0xBF) only where punctuation or a rare letter follows.
class Utf8Check {
public:
    void feed(std::string_view bytes);
    // Well-formed so far; a character cut at the end of the last piece counts as well-formed.
    bool valid() const { return m_valid; }
    // Well-formed, the input being over: no character may be left cut.
    bool validWhole() const { return m_valid && m_due == 0; }
    // Whether any byte so far was not ASCII.
    bool anyNonAscii() const { return m_anyNonAscii; }

private:
    bool m_valid = true;
    bool m_anyNonAscii = false;
    int m_due = 0;              // continuation bytes still to come
    unsigned char m_low = 0x80; // the range the next continuation byte must lie in
    unsigned char m_high = 0xBF;
};

} // namespace okved::cli

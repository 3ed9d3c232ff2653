// SPDX-License-Identifier: MIT
#include "cli/records.h"

#include "core/encoding.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace okved::cli {

namespace {

// The text a record begins with, before and after the line's number (which is there only per
// line).
struct AroundNumber {
    // Both views point at string literals, which last as long as the program, so RecordStart can
    // keep them after this struct is gone.
    std::string_view before;
    std::string_view after;
};

// The JSON forms end inside the open "typed" string, so whoever writes the typed code must also
// close it.
AroundNumber recordStartAround(Format format, bool perLine)
{
    switch (format) {
    case Format::Text: return {{}, perLine ? ": " : ""};
    case Format::Tsv: return {{}, perLine ? "\t" : ""};
    case Format::Json:
        return perLine ? AroundNumber{"{\"line\":", ",\"typed\":\""}
                       : AroundNumber{"{\"typed\":\"", {}};
    }
    return {};
}

} // namespace

void appendRecordStart(Format format, bool perLine, std::size_t line, std::string &out)
{
    const AroundNumber around = recordStartAround(format, perLine);
    out.append(around.before);
    if (perLine)
        out.append(std::to_string(line));
    out.append(around.after);
}

// The texts around the number are the same for every line, so they are looked up once here and
// make() only puts the number between them.
RecordStart::RecordStart(Format format, bool perLine) : m_perLine(perLine)
{
    const AroundNumber around = recordStartAround(format, perLine);
    m_beforeNumber = around.before;
    m_afterNumber = around.after;
}

void RecordStart::make(std::size_t line)
{
    m_line = line;
    char *at = m_bytes;
    at = std::copy(m_beforeNumber.begin(), m_beforeNumber.end(), at);
    // Only the number is checked against the end of m_bytes; the copies are not. The buffer must
    // hold the longest start, in JSON 8 bytes, up to 20 digits of a 64-bit number and 10 bytes
    // more.
    if (m_perLine)
        at = std::to_chars(at, std::end(m_bytes), line).ptr;
    at = std::copy(m_afterNumber.begin(), m_afterNumber.end(), at);
    m_size = static_cast<std::size_t>(at - m_bytes);
}

void appendJsonString(std::string_view utf8, std::string &out)
{
    static constexpr char kHex[] = "0123456789abcdef";
    const auto plain = [](char c) {
        // Without the cast a signed char would make the bytes of Cyrillic letters negative, and so
        // wrongly below 0x20.
        return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20;
    };
    out.push_back('"');
    while (!utf8.empty()) {
        // Most of a name needs no escape: it goes in whole, up to the next character that does.
        const auto escape = std::find_if_not(utf8.begin(), utf8.end(), plain);
        out.append(utf8.begin(), escape);
        utf8.remove_prefix(static_cast<std::size_t>(escape - utf8.begin()));
        if (utf8.empty())
            break;
        const char c = utf8.front();
        utf8.remove_prefix(1);
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        default: // the other control characters
            out.append("\\u00");
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    out.push_back('"');
}

void appendJsonField(std::string_view key, std::string_view cp1251, std::string &out)
{
    // The key goes in unescaped, so it must hold no quote, backslash or control character.
    out.append("\"").append(key).append("\":");
    appendJsonString(cp1251ToUtf8(cp1251), out);
}

void appendTsvField(std::string_view cp1251, std::string &out)
{
    // Cleaning starts where this field does, so the tabs the caller has already put between fields
    // survive.
    const std::size_t start = out.size();
    appendUtf8(cp1251, out);
    // Only ASCII bytes of UTF-8 are below 0x20, so no character is broken here.
    for (std::size_t i = start; i < out.size(); ++i) {
        if (static_cast<unsigned char>(out[i]) < 0x20)
            out[i] = ' ';
    }
}

} // namespace okved::cli

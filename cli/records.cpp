// SPDX-License-Identifier: MIT
#include "cli/records.h"

#include "core/encoding.h"

#include <algorithm>

namespace okved::cli {

void appendRecordStart(Format format, bool perLine, std::size_t line, std::string &out)
{
    const std::string number = perLine ? std::to_string(line) : std::string();
    switch (format) {
    case Format::Text:
        if (perLine)
            out.append(number).append(": ");
        break;
    case Format::Tsv:
        if (perLine)
            out.append(number).push_back('\t');
        break;
    case Format::Json:
        out.push_back('{');
        if (perLine)
            out.append("\"line\":").append(number).push_back(',');
        out.append("\"typed\":\"");
        break;
    }
}

void appendJsonString(std::string_view utf8, std::string &out)
{
    static constexpr char kHex[] = "0123456789abcdef";
    const auto plain = [](char c) {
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
    out.append("\"").append(key).append("\":");
    appendJsonString(cp1251ToUtf8(cp1251), out);
}

void appendTsvField(std::string_view cp1251, std::string &out)
{
    const std::size_t start = out.size();
    appendUtf8(cp1251, out);
    // Only ASCII bytes of UTF-8 are below 0x20, so no character is broken here.
    for (std::size_t i = start; i < out.size(); ++i) {
        if (static_cast<unsigned char>(out[i]) < 0x20)
            out[i] = ' ';
    }
}

} // namespace okved::cli

// SPDX-License-Identifier: MIT
#include "cli/hits.h"

#include "cli/records.h"
#include "core/encoding.h"

namespace okved::cli {
namespace {

// Builds UTF-8 output from Windows-1251 text by appending to strings. A hit becomes one line laid
// out by its format, and a query becomes a bounded quotation with its control bytes escaped.
std::string_view foundInName(FoundIn foundIn)
{
    switch (foundIn) {
    case FoundIn::Name: return "name";
    case FoundIn::Thesaurus: return "thesaurus";
    case FoundIn::Note: return "note";
    case FoundIn::CounterpartNote: return "counterpart_note";
    }
    // Reached only by a value that none of the cases names.
    return "name";
}

} // namespace

void appendHit(std::string_view code, std::string_view name, bool everyWord, Format format,
               std::string &out, FoundIn foundIn)
{
    switch (format) {
    case Format::Text:
        appendUtf8(code, out);
        out.push_back('\t');
        appendUtf8(name, out);
        break;
    case Format::Tsv:
        appendTsvField(code, out);
        out.push_back('\t');
        appendTsvField(name, out);
        out.append(everyWord ? "\tevery" : "\tpartial");
        break;
    case Format::Json:
        out.push_back('{');
        appendJsonField("code", code, out);
        out.push_back(',');
        appendJsonField("name", name, out);
        out.append(everyWord ? ",\"every_word\":true" : ",\"every_word\":false");
        out.append(",\"found_in\":\"");
        out.append(foundInName(foundIn));
        out.append("\"}");
        break;
    }
    out.push_back('\n');
}

std::string quotedQuery(std::string_view cp1251)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    // 80 bytes pass whole; of 81, the last is dropped and the ellipsis follows.
    const bool cut = cp1251.size() > kQuotedQueryLength; // a byte is a character in Windows-1251
    std::string out;
    for (const char c : cp1251.substr(0, kQuotedQueryLength)) {
        // Where char is signed, Cyrillic bytes are negative: without the cast they would pass the
        // test for below 0x20 and come out as escapes.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out.append("\\n");
        } else if (c == '\t') {
            out.append("\\t");
        } else if (c == '\r') {
            out.append("\\r");
        } else if (byte < 0x20 || byte == 0x7F) {
            // Two hex digits, high half first: 0x1B gives 1 then B, and 0x05 keeps its leading
            // zero.
            out.append("\\x").push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0xF]);
        } else {
            appendUtf8(std::string_view(&c, 1), out);
        }
    }
    if (cut)
        out.append("…");
    return out;
}

} // namespace okved::cli

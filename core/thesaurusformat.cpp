// SPDX-License-Identifier: MIT
#include "core/thesaurusformat.h"

#include <algorithm>

namespace okved {
namespace {

// Dropping '\r' lets text with CRLF line ends read the same as text with plain '\n'.
std::string_view trimmedField(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Any one character of `separators` ends a part, and empty parts are kept: "a, b" split by ", "
// gives "a", "" and "b". Empty text gives one empty part. The parts are views into `text`.
std::vector<std::string_view> split(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find_first_of(separators, start);
        parts.push_back(trimmedField(text.substr(start, end - start)));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// A classifier code: groups of digits joined by single dots ("01", "52.48.39").
bool isCode(std::string_view code)
{
    if (code.empty() || code.front() == '.' || code.back() == '.'
        || code.find("..") != std::string_view::npos)
        return false;
    return std::all_of(code.begin(), code.end(),
                       [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

[[noreturn]] void fail(std::size_t lineNumber, const std::string &fault)
{
    throw ThesaurusFormatError("thesaurus line " + std::to_string(lineNumber) + ": " + fault);
}

ThesaurusEntry entryOf(std::string_view line, std::size_t lineNumber)
{
    const std::vector<std::string_view> fields = split(line, "|");
    // The second field may be empty but its '|' may not be missing: "a |" passes, "a" fails.
    if (fields.size() < 2)
        fail(lineNumber, "an entry needs terms and the classifier's words");
    ThesaurusEntry entry;
    // Empty parts are faults here, so "a,,b", a trailing comma and a line starting with '|' are
    // all refused.
    for (const std::string_view term : split(fields[0], ",")) {
        if (term.empty())
            fail(lineNumber, "an empty term");
        entry.terms.emplace_back(term);
    }
    entry.words = fields[1];
    for (std::size_t f = 2; f < fields.size(); ++f) {
        const std::size_t colon = fields[f].find(':');
        if (colon == std::string_view::npos)
            fail(lineNumber, "codes without an edition before ':'");
        ThesaurusEntry::Codes codes{std::string(trimmedField(fields[f].substr(0, colon))), {}};
        // The entry holds only the editions read so far, so codesIn finds a repeat before this one
        // is added.
        if (codes.edition.empty() || entry.codesIn(codes.edition))
            fail(lineNumber, "an edition named twice, or not at all");
        for (const std::string_view code : split(fields[f].substr(colon + 1), ", ")) {
            // A comma followed by a space leaves an empty part between two codes, which is no
            // fault.
            if (code.empty())
                continue;
            if (!isCode(code))
                fail(lineNumber, "\"" + std::string(code) + "\" is no code");
            codes.codes.emplace_back(code);
        }
        // Since empty parts are skipped above, "2001:" gets this far with nothing in the list.
        if (codes.codes.empty())
            fail(lineNumber, "an edition with no codes");
        entry.codes.push_back(std::move(codes));
    }
    return entry;
}

} // namespace

// The pointer leads into this entry's `codes` and is good only while that vector is neither
// changed nor destroyed.
const std::vector<std::string> *ThesaurusEntry::codesIn(std::string_view edition) const
{
    const auto found = std::find_if(codes.begin(), codes.end(),
                                    [&](const Codes &c) { return c.edition == edition; });
    return found == codes.end() ? nullptr : &found->codes;
}

std::vector<ThesaurusEntry> parseThesaurus(std::string_view text)
{
    std::vector<ThesaurusEntry> entries;
    std::size_t lineNumber = 0;
    for (const std::string_view raw : split(text, "\n")) {
        // Counted before blank lines and comments are skipped, so the number in an error is the
        // line's own in the text, from 1.
        ++lineNumber;
        const std::string_view line = trimmedField(raw);
        if (line.empty() || line.front() == '#')
            continue;
        entries.push_back(entryOf(line, lineNumber));
    }
    return entries;
}

} // namespace okved

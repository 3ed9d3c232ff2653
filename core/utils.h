// SPDX-License-Identifier: MIT
#pragma once

#include "core/table.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace okved {

// Turns what the user typed (Windows-1251, untrimmed: one code or a list in any punctuation) into
// the text the result box shows.
//
// Every run of dots and ASCII digits is a code; any other byte ends one. Each code, framed by one
// space on either side, is looked for in the table from the first line on; the first line holding
// it is that code's match. The matches are joined with ", " in the order typed (repeats listed
// again, misses adding nothing), and the first 10 characters of the joined text are cut off, so
// the first match shows its name alone and every further one its whole line.
//
// Leaves `result` untouched when `input` is empty once trimmed; otherwise assigns it, the empty
// string when nothing matched. Never fails.
void DecodeCodes(std::string_view input, const ClassifierTable &lines, std::string &result);

// What the user is told instead of a search of blank text, in UTF-8: the code box refuses it, and
// so does okved.
inline constexpr std::string_view kBlankInputMessage = "Сначала необходимо ввести код ОКВЕД.";

// The pieces of DecodeCodes that other ways of finding the lines share with it.

constexpr bool isCodeChar(char c)
{
    return c == '.' || (c >= '0' && c <= '9');
}

// Splits typed text into codes as DecodeCodes does. The text may arrive in pieces of any size, so
// one code may reach the sink in several parts: sink.codePart(part) for each, then sink.codeEnd()
// once a non-code byte (or finish) ends it. Empty codes, between two separators, never reach it.
class CodeSplitter {
public:
    template <class Sink> void feed(std::string_view text, Sink &sink)
    {
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t start = at;
            while (at < text.size() && isCodeChar(text[at]))
                ++at;
            if (at > start) {
                sink.codePart(text.substr(start, at - start));
                m_inCode = true;
            }
            if (at < text.size()) {
                finish(sink);
                ++at;
            }
        }
    }

    // Ends the code in progress, if any.
    template <class Sink> void finish(Sink &sink)
    {
        if (m_inCode) {
            m_inCode = false;
            sink.codeEnd();
        }
    }

private:
    bool m_inCode = false;
};

// Joins the matched lines into the result box's text: ", " between matches, and the first
// kCodeFieldWidth bytes of the whole cut off. The text goes out in pieces, write(piece), as the
// matches come, so it can be written while it grows.
class MatchJoiner {
public:
    static constexpr std::size_t kCodeFieldWidth = okved::kCodeFieldWidth;

    template <class Write> void add(std::string_view line, Write &&write)
    {
        if (m_anyMatched)
            append(", ", write);
        m_anyMatched = true;
        append(line, write);
    }

    bool anyMatched() const { return m_anyMatched; }
    // Once the cut is made, every further match adds ", " and its whole line, and nothing else.
    bool cutMade() const { return m_toCut == 0; }

private:
    template <class Write> void append(std::string_view piece, Write &write)
    {
        const std::size_t cut = std::min(m_toCut, piece.size());
        m_toCut -= cut;
        piece.remove_prefix(cut);
        if (!piece.empty())
            write(piece);
    }

    std::size_t m_toCut = kCodeFieldWidth;
    bool m_anyMatched = false;
};

// DecodeCodes with the line finder given: firstLineHolding(code) is the first line of the table
// holding " code ", or an empty view.
template <class FindLine>
void decodeCodesWith(std::string_view input, FindLine &&firstLineHolding, std::string &result)
{
    if (trimmed(input).empty())
        return;
    struct Sink {
        FindLine &find;
        std::string code;
        MatchJoiner joiner;
        std::string joined;
        void codePart(std::string_view part) { code.append(part); }
        void codeEnd()
        {
            const std::string_view line = find(std::string_view(code));
            if (!line.empty())
                joiner.add(line, [this](std::string_view piece) { joined.append(piece); });
            code.clear();
        }
    } sink{firstLineHolding, {}, {}, {}};
    CodeSplitter splitter;
    splitter.feed(input, sink);
    splitter.finish(sink);
    result = std::move(sink.joined);
}

} // namespace okved

// SPDX-License-Identifier: MIT
#pragma once

#include "core/codeindex.h"
#include "core/utils.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace okved {
class ClassifierTable;
}

namespace okved::cli {

enum class Format {
    Text, // the names joined as the program's result box shows them
    Tsv,  // one record for every code typed: [line TAB] typed TAB code TAB name
    Json, // the same records as JSON Lines
};

// Everything the batch writes for a match of one table, made once in UTF-8, so that a code
// costs a lookup and a copy: the table never changes, and a batch asks for the same few
// thousand answers again and again. Built from any table (one store per table a run decodes
// with); the table must outlive it.
class BatchAnswers {
public:
    static constexpr std::size_t kNoLine = CodeIndex::kNoLine;

    explicit BatchAnswers(const ClassifierTable &table);

    const CodeIndex &index() const { return m_index; }
    const ClassifierTable &table() const { return m_index.table(); }

    // The UTF-8 form of ", " and line `number`'s whole text: what the result box adds for a match
    // once the first one's code field has been cut off.
    std::string_view joined(std::size_t number) const
    {
        const TextAnswer &answer = m_textAnswers[number];
        return bytes(m_text, answer.joined, answer.end);
    }

    // The UTF-8 form of `piece`, which is the end of line `number`'s text (Windows-1251; the
    // result box's text cuts a line's start off) or plain ASCII from elsewhere.
    std::string_view utf8(std::size_t number, std::string_view piece) const
    {
        const TextAnswer &answer = m_textAnswers[number];
        const std::size_t lineSize = answer.lineSize;
        // Pointers into different texts may only be compared for equality: a piece of the line
        // ends where the line does.
        if (piece.data() + piece.size() != answer.lineEnd)
            return piece;
        if (piece.size() == lineSize)
            return bytes(m_text, answer.joined + kSeparator.size(), answer.end);
        if (piece.size() + MatchJoiner::kCodeFieldWidth == lineSize)
            return bytes(m_text, answer.name, answer.end);
        return utf8Cut(number, lineSize - piece.size());
    }

    // What follows the typed code in a record of `format` (Tsv or Json), up to the record's end:
    // for a match of line `number`, or for a miss when it is kNoLine.
    //   TSV:  TAB CODE TAB NAME LF, or TAB TAB LF
    //   JSON: ","match":{"code":CODE,"name":NAME}} LF, or ","match":null} LF
    std::string_view recordEnd(Format format, std::size_t number) const
    {
        const Records &records = format == Format::Tsv ? m_tsv : m_json;
        const std::size_t at = number == kNoLine ? records.starts.size() - 2 : number;
        return bytes(records.bytes, records.starts[at], records.starts[at + 1]);
    }

private:
    static constexpr std::string_view kSeparator = ", ";

    // Where a line's text lies in m_text, after kSeparator; and where it lies in the table.
    struct TextAnswer {
        std::uint32_t joined = 0; // at kSeparator
        std::uint32_t name = 0;   // after the code field the result box cuts off
        std::uint32_t end = 0;
        std::uint32_t lineSize = 0;
        const char *lineEnd = nullptr;
    };
    // One format's record ends, one after the other by line number, then a miss's; starts has
    // one more, where the last ends.
    struct Records {
        std::string bytes;
        std::vector<std::uint32_t> starts;
    };

    static std::string_view bytes(const std::string &text, std::size_t from, std::size_t to)
    {
        return std::string_view(text).substr(from, to - from);
    }
    std::string_view utf8Cut(std::size_t number, std::size_t cut) const;

    CodeIndex m_index;
    // Each form apart, so that a batch in one format reads only that one's bytes.
    std::string m_text;
    std::vector<TextAnswer> m_textAnswers; // by line number
    Records m_tsv;
    Records m_json;
};

} // namespace okved::cli

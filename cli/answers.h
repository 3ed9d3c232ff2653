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

// Everything the batch writes in one format for a match of one table, made once in UTF-8, so
// that a code costs a lookup and a copy: the table never changes, and a batch asks for the same
// few thousand answers again and again. Built from any table (one store per table and format a
// run decodes with), making only what that format writes; the table must outlive it.
class BatchAnswers {
public:
    static constexpr std::size_t kNoLine = CodeIndex::kNoLine;

    BatchAnswers(const ClassifierTable &table, Format format);

    Format format() const { return m_format; }

    const CodeIndex &index() const { return m_index; }

    // What the every-code path needs of a match, in the one slot of its packed code: the line,
    // and where its answer (joined() for text, recordEnd() for records) lies in the store.
    struct Answer {
        std::uint32_t line;
        std::uint32_t start;
        std::uint32_t size;
    };
    // The answer for a code of at most PackedCode::kSize characters, or nullptr for a miss.
    const Answer *find(std::uint32_t packedCode) const { return m_answers.find(packedCode); }
    std::string_view bytes(const Answer &answer) const
    {
        const std::string &store = m_format == Format::Text ? m_text : m_records;
        return std::string_view(store).substr(answer.start, answer.size);
    }
    const ClassifierTable &table() const { return m_index.table(); }

    // Text: the UTF-8 form of ", " and line `number`'s whole text: what the result box adds for a
    // match once the first one's code field has been cut off.
    std::string_view joined(std::size_t number) const
    {
        return bytes(m_text, m_textStarts[number], m_textStarts[number + 1]);
    }

    // Text: the UTF-8 form of `piece`, which is the end of line `number`'s text (Windows-1251;
    // the result box's text cuts a line's start off) or plain ASCII from elsewhere.
    std::string_view utf8(std::size_t number, std::string_view piece) const
    {
        const TextCut &line = m_textCuts[number];
        // Pointers into different texts may only be compared for equality: a piece of the line
        // ends where the line does.
        if (piece.data() + piece.size() != line.end)
            return piece;
        const std::size_t end = m_textStarts[number + 1];
        if (piece.size() == line.size)
            return bytes(m_text, m_textStarts[number] + kSeparator.size(), end);
        if (piece.size() + MatchJoiner::kCodeFieldWidth == line.size)
            return bytes(m_text, line.name, end);
        return utf8Cut(number, line.size - piece.size());
    }

    // Tsv and Json: what follows the typed code in a record, up to the record's end, for a match
    // of line `number`, or for a miss when it is kNoLine.
    //   TSV:  TAB CODE TAB NAME LF, or TAB TAB LF
    //   JSON: ","match":{"code":CODE,"name":NAME}} LF, or ","match":null} LF
    std::string_view recordEnd(std::size_t number) const
    {
        const std::size_t at = number == kNoLine ? m_recordStarts.size() - 2 : number;
        return bytes(m_records, m_recordStarts[at], m_recordStarts[at + 1]);
    }

private:
    static constexpr std::string_view kSeparator = ", ";

    // What the first match of a typed text needs besides: where its text lies in the table, and
    // where in m_text the part after the code field (which the result box cuts off) starts.
    struct TextCut {
        const char *end = nullptr;
        std::uint32_t size = 0;
        std::uint32_t name = 0;
    };

    static std::string_view bytes(const std::string &text, std::size_t from, std::size_t to)
    {
        return std::string_view(text).substr(from, to - from);
    }
    std::string_view utf8Cut(std::size_t number, std::size_t cut) const;
    void addText(std::size_t number);
    void addRecordEnd(std::size_t number);

    CodeIndex m_index;
    Format m_format;
    PackedCodeTable<Answer> m_answers;
    // Every line's ", " and text, one after the other; where each starts, and one more where the
    // last ends, kept apart from the rest so that the every-code path reads a small array.
    std::string m_text;
    std::vector<std::uint32_t> m_textStarts;
    std::vector<TextCut> m_textCuts; // by line number
    // The record ends one after the other by line number, then a miss's; the starts have one
    // more, where the last ends.
    std::string m_records;
    std::vector<std::uint32_t> m_recordStarts;
};

} // namespace okved::cli

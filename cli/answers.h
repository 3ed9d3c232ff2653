// SPDX-License-Identifier: MIT
#pragma once

#include "core/codeindex.h"
#include "core/utils.h"

#include <cstddef>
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
        const Answer &answer = m_answers[number];
        return bytes(answer.text - kSeparator.size(), answer.tsv);
    }

    // The UTF-8 form of `piece`, which is the end of line `number`'s text (Windows-1251; the
    // result box's text cuts a line's start off) or plain ASCII from elsewhere.
    std::string_view utf8(std::size_t number, std::string_view piece) const
    {
        const Answer &answer = m_answers[number];
        const std::size_t lineSize = m_lineSizes[number];
        // Pointers into different texts may only be compared for equality: a piece of the line
        // ends where the line does, and the line's text ends where its TSV record starts.
        if (piece.data() + piece.size() != m_lineEnds[number])
            return piece;
        if (piece.size() == lineSize)
            return bytes(answer.text, answer.tsv);
        if (piece.size() + MatchJoiner::kCodeFieldWidth == lineSize)
            return bytes(answer.name, answer.tsv);
        return utf8Cut(number, lineSize - piece.size());
    }

    // What follows the typed code in a record of `format` (Tsv or Json), up to the record's end:
    // for a match of line `number`, or for a miss when it is kNoLine.
    //   TSV:  TAB CODE TAB NAME LF, or TAB TAB LF
    //   JSON: ","match":{"code":CODE,"name":NAME}} LF, or ","match":null} LF
    std::string_view recordEnd(Format format, std::size_t number) const;

private:
    static constexpr std::string_view kSeparator = ", ";

    struct Answer {
        std::size_t text = 0; // where the line's UTF-8 text starts in m_bytes, after kSeparator
        std::size_t name = 0; // and the text after the code field the result box cuts off
        std::size_t tsv = 0;  // and the record ends
        std::size_t json = 0;
        std::size_t end = 0;
    };

    std::string_view bytes(std::size_t from, std::size_t to) const
    {
        return std::string_view(m_bytes).substr(from, to - from);
    }
    std::string_view utf8Cut(std::size_t number, std::size_t cut) const;

    CodeIndex m_index;
    std::string m_bytes; // every answer, one after the other
    std::vector<Answer> m_answers; // by line number, and a last one for a miss
    std::vector<const char *> m_lineEnds; // by line number: where the table's text of it ends
    std::vector<std::size_t> m_lineSizes;
};

} // namespace okved::cli

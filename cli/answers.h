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
// that a code costs a lookup in the table's one code index and a copy: the table never changes,
// and a batch asks for the same few thousand answers again and again. Built from any table (one
// store per table and format a run decodes with), making only what that format writes; the table
// must outlive it.
class BatchAnswers {
public:
    static constexpr std::size_t kNoLine = CodeIndex::kNoLine;

    BatchAnswers(const ClassifierTable &table, Format format);

    Format format() const { return m_format; }

    const CodeIndex &index() const { return m_index; }
    const ClassifierTable &table() const { return m_index.table(); }

    // What the batch writes for a match of one line.
    struct Answer {
        // Text: ", " and the line's whole text, what the result box adds for a match once the
        // first one's code field has been cut off.
        // Tsv and Json: what follows the typed code in a record, up to the record's end:
        //   TSV:  TAB CODE TAB NAME LF
        //   JSON: ","match":{"code":CODE,"name":NAME}} LF
        std::string_view bytes;
        std::size_t line = kNoLine; // the line matched; kNoLine: no match
        // Text: where in `bytes` the name starts, past ", " and the code field: all that the
        // first match of a typed text shows. 0 when the line is shorter than the code field, so
        // that the cut runs on into the next match.
        std::size_t nameStart = 0;

        bool matched() const { return line != kNoLine; }
    };

    // The answer for a code (a run of dots and digits, of any length), or for a short one packed.
    Answer find(std::string_view code) const
    {
        return answerOfLine(m_index.firstLineNumberHolding(code));
    }
    Answer find(std::uint32_t packed) const
    {
        return answerOfLine(m_index.firstLineNumberHolding(packed));
    }
    Answer answerOfLine(std::size_t number) const
    {
        if (number == kNoLine)
            return Answer{};
        const Place &place = m_places[number];
        return Answer{std::string_view(m_store).substr(place.start, place.size), number,
                      place.nameStart};
    }
    // Tsv and Json: what follows the typed code in the record of a miss:
    //   TSV:  TAB TAB LF
    //   JSON: ","match":null} LF
    std::string_view miss() const { return m_miss; }

    // Text: the UTF-8 form of `piece`, which is the end of line `number`'s text (Windows-1251;
    // the result box's text cuts a line's start off) or plain ASCII from elsewhere.
    std::string_view utf8(std::size_t number, std::string_view piece) const;

private:
    static constexpr std::string_view kSeparator = ", ";

    // Where each line's answer lies in the store: small, so that the places of a whole table stay
    // in the processor's first cache, as a batch asks for them in no order.
    struct Place {
        std::uint32_t start = 0;
        std::uint16_t size = 0;
        std::uint16_t nameStart = 0;
    };
    static Place placeOf(std::size_t start, std::size_t end, std::size_t nameStart);

    void addText(std::size_t number);
    void addRecordEnd(std::size_t number);
    void appendRecordEnd(std::size_t number, std::string &record) const;

    CodeIndex m_index;
    Format m_format;
    std::string m_store;         // the answers, one after the other
    std::vector<Place> m_places; // by line
    std::string m_miss;
};

} // namespace okved::cli

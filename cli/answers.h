// SPDX-License-Identifier: MIT
#pragma once

#include "cli/answerslots.h"
#include "core/codeindex.h"
#include "core/utils.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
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
    const ClassifierTable &table() const { return m_index.table(); }

    // What the batch writes for a match of one line.
    struct Answer {
        // Text: ", " and the line's whole text, what the result box adds for a match once the
        // first one's code field has been cut off.
        // Tsv and Json: what follows the typed code in a record, up to the record's end:
        //   TSV:  TAB CODE TAB NAME LF
        //   JSON: ","match":{"code":CODE,"name":NAME}} LF
        // kReadable bytes may be read from its start.
        std::string_view bytes;
        const char *header = nullptr; // nullptr: no match

        bool matched() const { return header != nullptr; }
        // The line matched.
        std::size_t line() const
        {
            std::uint32_t line = 0;
            std::memcpy(&line, header + kLineAt, sizeof line);
            return line;
        }
        // Text: where in `bytes` the name starts, past ", " and the code field: all that the
        // first match of a typed text shows. 0 when the line is shorter than the code field, so
        // that the cut runs on into the next match.
        std::size_t nameStart() const { return static_cast<std::uint8_t>(header[kNameStartAt]); }
    };

    // How many bytes may be read from the start of any answer (and of miss()), past its end if
    // need be: enough for most answers whole, so that they can be copied in one size.
    static constexpr std::size_t kReadable = 256;

    // The answer for a code of at most eight characters, by its AnswerSlots key: two buckets
    // read at once, which give the answer's place and size.
    Answer find(std::uint64_t key) const
    {
        const AnswerSlots::Place *place = m_slots.find(key);
        if (!place)
            return Answer{};
        const char *at = m_store.data() + place->start;
        return Answer{std::string_view(at, place->size), at - kHeaderSize};
    }
    // The same for a code of any length (a run of dots and digits).
    Answer find(std::string_view code) const
    {
        const std::size_t number = m_index.firstLineNumberHolding(code);
        return number == kNoLine ? Answer{} : answerAt(m_lineStarts[number]);
    }
    // Tsv and Json: what follows the typed code in the record of a miss:
    //   TSV:  TAB TAB LF
    //   JSON: ","match":null} LF
    std::string_view miss() const
    {
        return std::string_view(m_store).substr(m_missStart, m_missSize);
    }

    // Text: the UTF-8 form of `piece`, which is the end of line `number`'s text (Windows-1251;
    // the result box's text cuts a line's start off) or plain ASCII from elsewhere.
    std::string_view utf8(std::size_t number, std::string_view piece) const;

private:
    static constexpr std::string_view kSeparator = ", ";

    // Each answer in the store comes after a header: its size (32 bits, in the machine's order),
    // its line (the same) and its name's start (a byte).
    static constexpr std::size_t kLineAt = sizeof(std::uint32_t);
    static constexpr std::size_t kNameStartAt = kLineAt + sizeof(std::uint32_t);
    static constexpr std::size_t kHeaderSize = kNameStartAt + 1;

    Answer answerAt(std::uint32_t start) const
    {
        const char *header = m_store.data() + start;
        std::uint32_t size = 0;
        std::memcpy(&size, header, sizeof size);
        return Answer{std::string_view(header + kHeaderSize, size), header};
    }
    std::size_t startAnswer();
    void endAnswer(std::size_t start, std::size_t number, std::size_t nameStart);
    void addText(std::size_t number);
    void addRecordEnd(std::size_t number);
    void appendRecordEnd(std::size_t number, std::string &record) const;

    CodeIndex m_index;
    Format m_format;
    std::string m_store;                     // the answers, each after its header
    std::vector<std::uint32_t> m_lineStarts; // where each line's header starts in the store
    AnswerSlots m_slots;                     // each short code's answer in the store
    std::size_t m_missStart = 0;             // miss() in the store
    std::size_t m_missSize = 0;
    // Text: where each line's text ends in the table, and its size, for utf8().
    struct TextEnd {
        const char *end = nullptr;
        std::size_t size = 0;
    };
    std::vector<TextEnd> m_textEnds;
};

} // namespace okved::cli

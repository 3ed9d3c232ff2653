// SPDX-License-Identifier: MIT
#pragma once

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
        std::string_view bytes;
        std::size_t line = kNoLine; // kNoLine: no match
        // Text: where in `bytes` the name starts, past ", " and the code field: all that the
        // first match of a typed text shows. 0 when the line is shorter than the code field, so
        // that the cut runs on into the next match.
        std::size_t nameStart = 0;

        bool matched() const { return line != kNoLine; }
    };

    // The answer for a code of at most PackedCode::kSize characters, packed: one probe or two in
    // a table of eight bytes a slot, and the answer's size and line lie just before its bytes.
    Answer find(std::uint32_t packedCode) const
    {
        const std::uint32_t *at = m_starts.find(packedCode);
        return at ? answerAt(*at) : Answer{};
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
    std::string_view miss() const { return m_miss; }

    // Text: the UTF-8 form of `piece`, which is the end of line `number`'s text (Windows-1251;
    // the result box's text cuts a line's start off) or plain ASCII from elsewhere.
    std::string_view utf8(std::size_t number, std::string_view piece) const;

private:
    static constexpr std::string_view kSeparator = ", ";

    // Each answer in the store comes after a header: its size (32 bits, in the machine's order),
    // its line (the same) and its name's start (a byte).
    static constexpr std::size_t kHeaderSize = 9;

    Answer answerAt(std::uint32_t start) const
    {
        const char *at = m_store.data() + start;
        std::uint32_t size = 0;
        std::uint32_t line = 0;
        std::memcpy(&size, at, sizeof size);
        std::memcpy(&line, at + sizeof size, sizeof line);
        const auto nameStart = static_cast<std::uint8_t>(at[2 * sizeof size]);
        return Answer{std::string_view(at + kHeaderSize, size), line, nameStart};
    }
    std::size_t startAnswer(std::size_t number);
    void endAnswer(std::size_t start, std::size_t number, std::size_t nameStart);
    void addText(std::size_t number);
    void addRecordEnd(std::size_t number);
    void appendRecordEnd(std::size_t number, std::string &record) const;

    CodeIndex m_index;
    Format m_format;
    std::string m_store;                     // the answers, each after its header
    std::vector<std::uint32_t> m_lineStarts; // where each line's answer starts in the store
    PackedCodeTable<std::uint32_t> m_starts; // the same by packed code
    std::string m_miss;
    // Text: where each line's text ends in the table, and its size, for utf8().
    struct TextEnd {
        const char *end = nullptr;
        std::size_t size = 0;
    };
    std::vector<TextEnd> m_textEnds;
};

} // namespace okved::cli

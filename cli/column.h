// SPDX-License-Identifier: MIT
#pragma once

#include "cli/csvrows.h"
#include "cli/io.h"
#include "cli/textencoding.h"
#include "core/codeindex.h"
#include "core/encoding.h"
#include "core/transitionkey.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace okved::cli {

// How okved --column reads a spreadsheet's rows and what it adds to them.
struct ColumnOptions {
    std::size_t column = 0; // the field holding the codes, from 0
    char delimiter = ';';   // as Russian spreadsheets write CSV
    bool header = false;    // the first row names the fields: kept, and the added ones named
    bool bridge = false;    // the counterparts in the other edition too
    std::optional<TextEncoding> encoding; // of the output; the input's own unless told
};

// The fields column mode adds to a row for what its column holds, made once for each value met
// and kept while there is room (a table names the same few thousand codes again and again), in
// the output's encoding. Each field comes after the delimiter and is quoted where it holds the
// delimiter, a quote or a line break:
//   CODE NAME STATUS, or with the bridge CODE NAME MAIN MAIN_NAME OTHER STATUS.
// The edition must outlive it.
class ColumnAnswers {
public:
    // The edition's keys are built at their first use: only the bridge (the key bridgeKey()
    // chooses, which the caller makes sure there is) and a code the edition lacks (the keys ending
    // at it, for its withdrawn codes) need them.
    ColumnAnswers(const Edition &edition, const ColumnOptions &options);

    // A value's added fields as they go out.
    struct Added {
        std::string_view bytes; // each field after its delimiter; valid until the next call
        bool anyKnown = false;  // a code of the edition was read
    };

    // The added fields for the column's value (in `input`), in `output`.
    Added forValue(std::string_view value, TextEncoding input, TextEncoding output);
    // The same, with a remark of the row's own (UTF-8) after the value's in STATUS.
    std::string withRemark(std::string_view value, TextEncoding input, TextEncoding output,
                           std::string_view remarkUtf8);
    // The added fields of a row whose value is not read, `statusUtf8` saying why.
    std::string withoutValue(std::string_view statusUtf8, TextEncoding output) const;
    // The names of the added fields, each after the delimiter, for a header row.
    std::string headerNames() const;

    char delimiter() const { return m_options.delimiter; }
    std::size_t column() const { return m_options.column; }

private:
    // Where a value's answer lies in the bytes of its store, in the output's encoding: its added
    // fields, then STATUS unquoted, for a row's own remark to go after.
    struct Stored {
        std::uint32_t at = 0;
        std::uint32_t size = 0;       // the added fields
        std::uint32_t statusAt = 0;   // STATUS's delimiter, from `at`
        std::uint32_t statusSize = 0; // STATUS unquoted, right after the added fields
        bool anyKnown = false;
    };
    struct Held {
        const Stored &stored;
        const std::string &store;
    };

    // The answer for a value (Windows-1251), made unless it is held.
    Held held(std::string_view cp1251);
    Held heldAsRead(std::string_view value, TextEncoding input);
    Stored make(std::string_view cp1251, std::string &store);
    KeyAnswer ownAnswer(std::string_view code) const;
    // Starts again with nothing held unless the answers held are in `output`.
    void answerIn(TextEncoding output);

    // Looked up by a view of the value, with no string made for it.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view>()(text);
        }
    };

    const Edition &m_edition;
    const TransitionKey &key() const;
    const ColumnOptions m_options;
    TextEncoding m_output = TextEncoding::Cp1251; // of the answers held
    std::unordered_map<std::string, Stored, Hash, std::equal_to<>> m_values;
    std::string m_valuesStore;
    // Most values are one short code as it stands: those are found by the code, packed, without
    // hashing their text.
    PackedCodeTable<Stored> m_codes;
    std::string m_codesStore;
    // The added fields of the answer being made, and the text of one of them: kept from one
    // answer to the next, so that making one seldom allocates.
    std::string m_fields;
    std::string m_fieldText;
};

// Appends `text` as one field of delimited text: in double quotes, its own quotes doubled, where
// it holds the delimiter, a quote or a line break; as it stands otherwise.
void appendDelimitedField(std::string_view text, char delimiter, std::string &out);

// Reads one file's rows (pieces of any size, in `input` encoding; a UTF-8 byte order mark at the
// start is the file's, not the first field's) and writes each row as it was, then the added
// fields, then its own line end, in the output's encoding: one row out for every row in, blank and
// broken rows too. Only the column's value is held, up to kLongestValue bytes.
class ColumnDecoder {
public:
    static constexpr std::size_t kLongestValue = 64 * 1024;

    ColumnDecoder(ColumnAnswers &answers, const ColumnOptions &options, TextEncoding input,
                  StandardOutput &out);

    void feed(std::string_view bytes);
    void finish();

    std::size_t rows() const { return m_rows; }
    bool anyKnown() const { return m_anyKnown; }

    // What CsvRows reports to. A row's own text is copied once for every row: inline, as the
    // reader calls it.
    void rowText(std::string_view piece)
    {
        m_rowHasText = true;
        if (m_input == m_output)
            m_out.write(piece);
        else
            writeConverted(piece);
    }
    void field(std::string_view piece);
    void rowEnd(const RowEnd &row);

private:
    void writeConverted(std::string_view piece);
    void holdValue();
    void writeRemarked(const RowEnd &row, bool blank);

    ColumnAnswers &m_answers;
    CsvRows m_reader;
    const TextEncoding m_input;
    const TextEncoding m_output;
    const bool m_header;
    StandardOutput &m_out;
    bool m_started = false; // past a byte order mark, if any
    std::string m_start;    // the first bytes, while they may still be a byte order mark
    // The column's value in the row being read: a view of the piece being read where it lies
    // whole in it, else of m_held.
    std::string_view m_value;
    std::string m_held;
    bool m_valueHeld = false;
    bool m_valueTooLong = false;
    bool m_rowHasText = false;
    std::size_t m_rows = 0;
    bool m_anyKnown = false;
    Utf8ToCp1251Stream m_toCp1251;
    std::string m_converted;
};

} // namespace okved::cli

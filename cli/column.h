// SPDX-License-Identifier: MIT
#pragma once

#include "cli/csvrows.h"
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

class StandardOutput;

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
// Windows-1251 and in UTF-8. Each field comes after the delimiter and is quoted where it holds
// the delimiter, a quote or a line break:
//   CODE NAME STATUS, or with the bridge CODE NAME MAIN MAIN_NAME OTHER STATUS.
// The edition must outlive it.
class ColumnAnswers {
public:
    // `key` gives the key, built at its first call: only the bridge and a code the edition lacks
    // need it.
    ColumnAnswers(const Edition &edition, const TransitionKey &(*key)(),
                  const ColumnOptions &options);

    // The added fields for one value, all but STATUS, which `status` holds unquoted.
    struct Added {
        std::string beforeStatus; // Windows-1251, each field after its delimiter
        std::string status;       // Windows-1251
        bool anyKnown = false;    // a code of the edition was read
        // All the added fields as they go out, by TextEncoding: Utf8, Cp1251.
        std::string bytes[2];
    };

    // The value of the column (Windows-1251).
    const Added &forValue(std::string_view cp1251);
    // The added fields of a row whose value is not read (`statusUtf8` says why), or whose own
    // remark `statusUtf8` goes after those of `added`.
    Added withoutValue(std::string_view statusUtf8) const;
    Added withRemark(const Added &added, std::string_view statusUtf8) const;
    // The names of the added fields, each after the delimiter, for a header row.
    std::string headerNames() const;

    char delimiter() const { return m_options.delimiter; }
    std::size_t column() const { return m_options.column; }

private:
    Added make(std::string_view cp1251) const;
    KeyAnswer ownAnswer(std::string_view code) const;
    void finishBytes(Added &added) const;

    // Looked up by a view of the value, with no string made for it.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view>()(text);
        }
    };

    const Edition &m_edition;
    const TransitionKey &(*const m_key)();
    const ColumnOptions m_options;
    std::unordered_map<std::string, Added, Hash, std::equal_to<>> m_made;
    // Most values are one short code as it stands: those are found by the code, packed, without
    // hashing their text (an index into m_madeForCodes).
    PackedCodeTable<std::uint32_t> m_codes;
    std::vector<Added> m_madeForCodes;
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

    // What CsvRows reports to.
    void rowText(std::string_view piece);
    void field(std::string_view piece);
    void rowEnd(const RowEnd &row);

private:
    void writeText(std::string_view piece);
    void writeAdded(const ColumnAnswers::Added &added);

    ColumnAnswers &m_answers;
    CsvRows m_reader;
    const TextEncoding m_input;
    const TextEncoding m_output;
    const bool m_header;
    StandardOutput &m_out;
    bool m_started = false; // past a byte order mark, if any
    std::string m_start;    // the first bytes, while they may still be a byte order mark
    std::string m_value;    // the column's value in the row being read
    bool m_valueTooLong = false;
    bool m_rowHasText = false;
    std::size_t m_rows = 0;
    bool m_anyKnown = false;
    Utf8ToCp1251Stream m_toCp1251;
    std::string m_converted;
};

} // namespace okved::cli

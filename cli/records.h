// SPDX-License-Identifier: MIT
#pragma once

#include "cli/answers.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace okved::cli {

// Appends what every record of input line `line` (from 1) begins with, up to the typed code:
//   text: "LINE: " per line (the bridge's), else nothing
//   TSV:  LINE TAB per line, else nothing
//   JSON: {"line":LINE,"typed":" per line, else {"typed":"
void appendRecordStart(Format format, bool perLine, std::size_t line, std::string &out);

// The same start, for the lines in turn: made again only when the line changes, from the text
// around the line's number.
class RecordStart {
public:
    RecordStart(Format format, bool perLine);

    // What the records of line `line` begin with.
    std::string_view of(std::size_t line)
    {
        if (line != m_line)
            make(line);
        return std::string_view(m_bytes, m_size);
    }

private:
    void make(std::size_t line);

    std::string_view m_beforeNumber;
    std::string_view m_afterNumber;
    bool m_perLine;
    std::size_t m_line = 0; // the line m_bytes were made for (0: none yet)
    char m_bytes[64] = {};  // room for the text around the number and the number itself
    std::size_t m_size = 0;
};

// Appends `utf8` as a JSON string, quotes included: '"' and '\' escaped, every control character
// below U+0020 written as an escape (\n, \t and the like, or \u00XX); all else as it stands.
void appendJsonString(std::string_view utf8, std::string &out);

// Appends "key": and then Windows-1251 text converted to UTF-8 as a JSON string.
void appendJsonField(std::string_view key, std::string_view cp1251, std::string &out);

// Appends Windows-1251 text as one TSV field in UTF-8: a control character (tab and line breaks
// among them) becomes a space, so a field can never split a record or a column.
void appendTsvField(std::string_view cp1251, std::string &out);

} // namespace okved::cli

// SPDX-License-Identifier: MIT
#pragma once

#include "core/record.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace okved {

// The classifier of economic activities OK 029-2001 (edition in force from 2003-01-01) as the
// program carries it: Windows-1251 lines in ascending code order, each laid out as a space, the
// code left-aligned up to column 10, and the name from column 11. Each line gives one record,
// made with the table.
class ClassifierTable {
public:
    // The table compiled into the program, with the sections of OK 029-2001: the default
    // edition's (Edition::all().front()->table()); complete from the first call and never changed.
    static const ClassifierTable &builtIn();

    // A table over caller-owned text whose lines are separated by '\n' (a final '\n' is allowed),
    // grouped by `sections` (caller-owned, over the lines; a range past the end is cut there), its
    // records' notes found in `notes` (caller-owned; none without).
    explicit ClassifierTable(std::string_view text, std::span<const Section> sections = {},
                             const EditionNotes *notes = nullptr);

    std::size_t count() const { return m_lines.size(); }
    // 0-based, in table order; throws std::out_of_range past the end. The line as the lookup
    // reads it: what else wants its code or name reads record() instead.
    std::string_view line(std::size_t index) const { return m_lines.at(index); }
    const std::vector<std::string_view> &lines() const { return m_lines; }
    // The line's record, 0-based as line(); throws std::out_of_range past the end.
    const Record &record(std::size_t index) const { return m_records.at(index); }
    std::span<const Record> records() const { return m_records; }

    // Every line joined by '\n': a search that cannot cross a line break meets the lines in order.
    std::string_view text() const { return m_text; }

private:
    std::string_view m_text;
    std::vector<std::string_view> m_lines;
    std::vector<Record> m_records;
};

// A line's code field: columns 1 to 10, a space, the code left-aligned, spaces to its end; the
// name starts right after it. A code is at most 8 characters, so the field's last column is
// always a space and a code is always followed by one.
inline constexpr std::size_t kCodeFieldWidth = 10;

// What trimming removes everywhere in the program: characters whose code is 32 or less.
constexpr bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

// Removes leading and trailing characters whose code is 32 or less.
std::string_view trimmed(std::string_view text);

// The code of a line: columns 1 to 9, trimmed. The table's records are cut by it.
std::string_view codeOf(std::string_view line);

// The name of a line: columns 11 to the end, trimmed. The table's records are cut by it.
std::string_view nameOf(std::string_view line);

} // namespace okved

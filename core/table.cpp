// SPDX-License-Identifier: MIT
#include "core/table.h"

#include "core/edition.h"

namespace okved {

// Cuts the text into lines, then each line into a record through codeOf and nameOf, which trim
// fixed columns. Lines are views into the caller's text and records point at the caller's
// sections, so both must outlive the table.
ClassifierTable::ClassifierTable(std::string_view text, std::span<const Section> sections,
                                 const EditionNotes *notes)
{
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    m_text = text;
    // Without this return, empty text would give one empty line, and so one blank record.
    if (text.empty())
        return;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        // On the last line `end` is npos, and substr cuts the oversized length at the text's end.
        m_lines.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    m_records.reserve(m_lines.size());
    for (const std::string_view line : m_lines)
        m_records.push_back(Record{codeOf(line), nameOf(line), nullptr, notes});
    for (const Section &section : sections) {
        // Where ranges overlap, the later section wins.
        for (std::size_t line = section.firstLine; line < section.endLine && line < count(); ++line)
            m_records[line].section = &section;
    }
}

const ClassifierTable &ClassifierTable::builtIn()
{
    return Edition::all().front()->table();
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view codeOf(std::string_view line)
{
    return trimmed(line.substr(0, kCodeFieldWidth - 1));
}

std::string_view nameOf(std::string_view line)
{
    // substr throws when it starts past the end, so a line shorter than the code field gets an
    // empty name instead.
    return trimmed(line.size() > kCodeFieldWidth ? line.substr(kCodeFieldWidth)
                                                 : std::string_view());
}

} // namespace okved

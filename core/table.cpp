// SPDX-License-Identifier: MIT
#include "core/table.h"

#include "core/table_data.h"

namespace okved {

// The lines are views into `text`, which must outlive the table. One final '\n' is dropped:
// "a\nb\n" gives two lines, "a\n\n" gives "a" and an empty one.
ClassifierTable::ClassifierTable(std::string_view text)
{
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    m_text = text;
    // The loop below would turn empty text into one empty line.
    if (text.empty())
        return;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        // On the last line `end` is npos, and substr cuts the oversized length to what is left.
        m_lines.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
}

const ClassifierTable &ClassifierTable::builtIn()
{
    static const ClassifierTable table(std::string_view(detail::kTableText, detail::kTableSize));
    return table;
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
    // Without the size test, substr would throw on a line shorter than the code field.
    return trimmed(line.size() > kCodeFieldWidth ? line.substr(kCodeFieldWidth)
                                                 : std::string_view());
}

} // namespace okved

// SPDX-License-Identifier: MIT
#include "cli/csvrows.h"

namespace okved::cli {

// Marks each byte that can end a plain run, so that feed() tests any byte with one lookup and
// mask.
CsvRows::CsvRows(char delimiter, std::size_t column) : m_delimiter(delimiter), m_column(column)
{
    m_stops[static_cast<unsigned char>(delimiter)] |= kDelimiter;
    m_stops[static_cast<unsigned char>('"')] |= kQuote;
    m_stops[static_cast<unsigned char>('\r')] |= kLineBreak;
    m_stops[static_cast<unsigned char>('\n')] |= kLineBreak;
}

} // namespace okved::cli

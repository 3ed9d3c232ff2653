// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace okved::cli {

// How a row of delimited text ended.
struct RowEnd {
    std::string_view lineEnd;    // "\n", "\r\n", "\r", or empty for a last row without one
    std::size_t fields = 0;      // how many fields the row has (a blank row has one, empty)
    bool openQuote = false;      // the input ended inside a quoted field
    bool textAfterQuote = false; // a quoted field went on past its closing quote
};

// Delimited text as spreadsheets write it (RFC 4180): rows end in LF, CR LF or CR; a field that
// starts with a double quote runs to the next lone one, and may hold the delimiter, line breaks
// and quotes written twice. It works on bytes: the delimiter, the quote and the line breaks are
// the same bytes in UTF-8 and in Windows-1251, and no byte of a character of either is one of them.
// Broken rows are read as a spreadsheet reads them: text after a closing quote belongs to the
// field, and a quote in the middle of an unquoted field is text. Input comes in pieces of any
// size, and nothing of it is held: the handler is told
//   handler.rowText(piece)  for the row's bytes as they stand, its line end left out;
//   handler.field(piece)    for the value of the one field asked for, unquoted, in parts;
//   handler.rowEnd(RowEnd)  once the row is over.
class CsvRows {
public:
    // `column` counts from 0.
    CsvRows(char delimiter, std::size_t column);

    template <class Handler> void feed(std::string_view bytes, Handler &handler);
    // Ends the input: the last row, unless the input ended with a line end.
    template <class Handler> void finish(Handler &handler);

private:
    enum class State {
        FieldStart,     // at the start of a field
        Unquoted,       // in a field that did not start with a quote
        Quoted,         // inside quotes
        QuoteSeen,      // a quote inside quotes: the field's end, or the first of two
        AfterQuotes,    // past the closing quote, before the delimiter
        CarriageReturn, // a CR ended the row; an LF right after it is the same line end
    };
    // The bytes that stop a run of plain text in each state.
    enum Stop : unsigned char { kPlain = 0, kDelimiter = 1, kQuote = 2, kLineBreak = 4 };

    template <class Handler> void endRow(std::string_view lineEnd, Handler &handler);
    bool wanted() const { return m_field == m_column; }

    std::array<unsigned char, 256> m_stops{};
    const char m_delimiter;
    const std::size_t m_column;
    State m_state = State::FieldStart;
    std::size_t m_field = 0; // the field being read, from 0
    bool m_rowStarted = false;
    RowEnd m_row;
};

template <class Handler> void CsvRows::feed(std::string_view bytes, Handler &handler)
{
    const char *at = bytes.data();
    const char *const end = at + bytes.size();
    // The row's text runs on from `textStart` until a line end or the piece's end.
    const char *textStart = at;
    const auto flushText = [&](const char *upTo) {
        if (upTo > textStart)
            handler.rowText(
                std::string_view(textStart, static_cast<std::size_t>(upTo - textStart)));
        textStart = upTo;
    };
    const auto plainRun = [&](unsigned char stops) {
        const char *start = at;
        while (at < end && !(m_stops[static_cast<unsigned char>(*at)] & stops))
            ++at;
        if (wanted() && at > start)
            handler.field(std::string_view(start, static_cast<std::size_t>(at - start)));
    };
    // At the delimiter or line break that ended a field outside quotes, or at the piece's end.
    const auto fieldEnd = [&] {
        if (at == end)
            return;
        if (*at == m_delimiter) {
            ++m_field;
            m_state = State::FieldStart;
            ++at;
            return;
        }
        flushText(at);
        if (*at == '\r') {
            m_state = State::CarriageReturn;
        } else {
            m_state = State::FieldStart;
            endRow("\n", handler);
        }
        textStart = ++at;
    };
    // Fields outside quotes, one after the other without leaving the loop, until one opens with a
    // quote, the row ends or the piece does.
    const auto unquotedFields = [&] {
        while (true) {
            plainRun(kDelimiter | kLineBreak);
            if (at == end || *at != m_delimiter || at + 1 == end || at[1] == '"')
                break;
            ++m_field;
            ++at;
        }
        fieldEnd();
    };
    while (at < end) {
        switch (m_state) {
        case State::CarriageReturn:
            m_state = State::FieldStart;
            if (*at == '\n') {
                endRow("\r\n", handler);
                textStart = ++at;
            } else {
                endRow("\r", handler);
            }
            break;
        case State::FieldStart:
            m_rowStarted = true;
            if (*at == '"') {
                m_state = State::Quoted;
                ++at;
                break;
            }
            m_state = State::Unquoted;
            [[fallthrough]];
        case State::Unquoted: unquotedFields(); break;
        case State::Quoted:
            plainRun(kQuote);
            if (at < end) {
                m_state = State::QuoteSeen;
                ++at;
            }
            break;
        case State::QuoteSeen:
            if (*at == '"') {
                if (wanted())
                    handler.field(std::string_view(at, 1));
                m_state = State::Quoted;
                ++at;
                break;
            }
            m_state = State::AfterQuotes;
            [[fallthrough]];
        case State::AfterQuotes:
            if (!(m_stops[static_cast<unsigned char>(*at)] & (kDelimiter | kLineBreak)))
                m_row.textAfterQuote = true;
            plainRun(kDelimiter | kLineBreak);
            fieldEnd();
            break;
        }
    }
    flushText(end);
}

template <class Handler> void CsvRows::finish(Handler &handler)
{
    switch (m_state) {
    case State::CarriageReturn: endRow("\r", handler); break;
    case State::Quoted: m_row.openQuote = true; [[fallthrough]];
    default:
        if (m_rowStarted)
            endRow("", handler);
    }
    m_state = State::FieldStart;
}

template <class Handler> void CsvRows::endRow(std::string_view lineEnd, Handler &handler)
{
    m_row.lineEnd = lineEnd;
    m_row.fields = m_field + 1;
    handler.rowEnd(m_row);
    m_row = RowEnd{};
    m_field = 0;
    m_rowStarted = false;
}

} // namespace okved::cli

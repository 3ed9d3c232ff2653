// SPDX-License-Identifier: MIT
// okved --column: rows read as spreadsheets write them, in pieces of any size; the codes a field
// holds, with the two slips mended; every row written back with its fields added.
#include "cli/codefield.h"
#include "cli/column.h"
#include "cli/csvrows.h"
#include "cli/io.h"
#include "core/edition.h"
#include "core/encoding.h"
#include "core/transitionkey.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using okved::cli::ColumnOptions;
using okved::cli::CsvRows;
using okved::cli::RowEnd;
using okved::cli::TextEncoding;

// What CsvRows reports, each row as "text|value|line end|fields|flags".
struct Collected {
    // The finished rows, each flattened into one string so that a case can be written as a plain
    // literal.
    std::vector<std::string> rows;
    // The row being read: its raw text, and the value of the chosen column with the quoting
    // undone. Both grow piece by piece until rowEnd empties them.
    std::string text, value;
    // A row may arrive in several calls, cut wherever a piece of input ended, so the text is
    // appended and never assigned.
    void rowText(std::string_view piece) { text.append(piece); }
    void field(std::string_view piece) { value.append(piece); }
    // Closes the row: writes down what has been gathered together with the line end, the number of
    // fields and the flags, then starts afresh.
    void rowEnd(const RowEnd &row)
    {
        // Line ends are spelled out so that they can be told apart in a failure message: "\r\n"
        // becomes CRLF, and a last row without one leaves the place empty.
        std::string lineEnd;
        for (const char c : row.lineEnd)
            lineEnd += c == '\r' ? "CR" : "LF";
        rows.push_back(text + "|" + value + "|" + lineEnd + "|" + std::to_string(row.fields)
                       + (row.openQuote ? "|open" : "") + (row.textAfterQuote ? "|after" : ""));
        // Without this the next row would begin with the text and value of the one before.
        text.clear();
        value.clear();
    }
};

// Feeds the input in pieces of the given size and returns the rows as Collected writes them. The
// piece must be at least 1, or the loop would not advance.
std::vector<std::string> rowsOf(std::string_view input, std::size_t column, std::size_t piece)
{
    // The column counts from 0, so 1 is the second field.
    CsvRows reader(';', column);
    Collected collected;
    // substr cuts the last piece short by itself when fewer bytes are left.
    for (std::size_t at = 0; at < input.size(); at += piece)
        reader.feed(input.substr(at, piece), collected);
    // A last row without a line end is reported here: "c;d" at the end of the input gives
    // "c;d|d||2".
    reader.finish(collected);
    return collected.rows;
}

TEST(CsvRows, ReadsRowsAsSpreadsheetsWriteThemInPiecesOfAnySize)
{
    struct Case {
        std::string_view input;
        std::size_t column;
        std::vector<std::string> rows;
    };
    // Among these, a doubled quote inside a quoted field gives one quote, while a quote in the
    // middle of an unquoted field is plain text. In "\r\r\n" the first CR ends its row alone and
    // the CRLF then ends an empty row, which counts as one field. A column past the last field
    // leaves the value empty. An unclosed quote takes in the rest of the input, line ends
    // included. Empty input gives no rows.
    const Case cases[] = {
        {"a;15.11;b\n", 1, {"a;15.11;b|15.11|LF|3"}},
        {"a;\"1;5\"\"x\";b\r\nc;d", 1, {"a;\"1;5\"\"x\";b|1;5\"x|CRLF|3", "c;d|d||2"}},
        {"\"a\nb\";c\r\r\n", 0, {"\"a\nb\";c|a\nb|CR|2", "||CRLF|1"}},
        {"\n\nx\n", 0, {"||LF|1", "||LF|1", "x|x|LF|1"}},
        {"a;b", 5, {"a;b|||2"}},
        {"a;\"15.11\"x;c\n", 1, {"a;\"15.11\"x;c|15.11x|LF|3|after"}},
        {"a;1\"5;c\n", 1, {"a;1\"5;c|1\"5|LF|3"}},
        {"a;\"15.11\nb;c\n", 1, {"a;\"15.11\nb;c\n|15.11\nb;c\n||2|open"}},
        {"a;\r", 1, {"a;||CR|2"}},
        {"", 0, {}},
    };
    for (const Case &c : cases) {
        // Goes from one byte at a time up to the whole input in one piece, so cuts fall between CR
        // and LF and between the two halves of a doubled quote. The + 1 lets the loop run once for
        // the empty input too.
        for (std::size_t piece = 1; piece <= c.input.size() + 1; ++piece)
            EXPECT_EQ(rowsOf(c.input, c.column, piece), c.rows) << c.input << " in " << piece;
    }
}

TEST(FieldCodes, MendsTheTwoSlipsOfASpreadsheetAndGuessesNothingElse)
{
    struct Case {
        std::string_view field;
        std::vector<std::string> codes; // "typed>read" where mended
    };
    // The slips are a comma in place of the dot and a lost leading zero, and "1,11" has both. A
    // comma followed by a space parts codes, so "15,11, 01,11" is two mended codes. With three
    // numbers in a row, "15,11,01", nothing tells which comma is a dot, and each number is read
    // alone. "99.99" is no code and is still returned, as typed.
    const Case cases[] = {
        {"15.11", {"15.11"}},
        {" 15,11 ", {"15,11>15.11"}},
        {"1.11", {"1.11>01.11"}},
        {"1,11", {"1,11>01.11"}},
        {"1", {"1>01"}},
        {"15,11, 01,11", {"15,11>15.11", "01,11>01.11"}},
        {"15,11,01", {"15", "11", "01"}},
        {"15.11,01.1", {"15.11", "01.1"}},
        {"ОКВЭД 15.11; 52.7", {"15.11", "52.7"}},
        {"99.99", {"99.99"}},
        {"9.99", {"9.99"}}, // no code either way: as typed
        {"15.1,1", {"15.1", "1>01"}},
        {"...", {}},
        {"", {}},
    };
    for (const Case &c : cases) {
        std::vector<std::string> read;
        // The reader takes Windows-1251 text, and the edition because a mend depends on which
        // codes exist: "1.11" becomes 01.11, but "9.99" stays as it is.
        for (const okved::cli::FieldCode &code :
             okved::cli::readFieldCodes(okved::utf8ToCp1251(c.field), okved::Edition::ok2001()))
            read.push_back(code.repaired() ? code.typed + ">" + code.code : code.code);
        EXPECT_EQ(read, c.codes) << c.field;
    }
}

// What column mode writes for `inputs`, one file after another, each fed in pieces of `piece`
// bytes, with one store of answers.
std::string columnOutput(const std::vector<std::pair<std::string_view, TextEncoding>> &inputs,
                         const ColumnOptions &options, const okved::Edition &edition,
                         std::size_t piece = 4096)
{
    // The output class writes to a file descriptor, so a temporary file stands in for standard
    // output and is read back afterwards.
    std::FILE *file = std::tmpfile();
    {
        okved::cli::StandardOutput out(fileno(file));
        // Made once, outside the loop, so that answers made for one file are there for the next.
        // AnswersEachFileInItsOwnEncodingFromOneStore depends on this.
        okved::cli::ColumnAnswers answers(edition, options);
        for (const auto &[input, encoding] : inputs) {
            // Each file gets a decoder of its own, since the encoding is a property of the file.
            okved::cli::ColumnDecoder decoder(answers, options, encoding, out);
            for (std::size_t at = 0; at < input.size(); at += piece)
                decoder.feed(input.substr(at, piece));
            // Closes a last row that has no line end before the next file begins.
            decoder.finish();
        }
        // What is still buffered has to reach the file before it is read below.
        out.flush();
    }
    std::string text;
    // The stream and the descriptor share one file position, and writing has left it at the end.
    std::rewind(file);
    // Kept as an int so that the byte 0xFF, the letter "я" in Windows-1251, is not taken for EOF.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text.push_back(static_cast<char>(c));
    std::fclose(file);
    return text;
}

// The same for one file.
std::string columnOutput(std::string_view input, const ColumnOptions &options,
                         TextEncoding encoding, const okved::Edition &edition,
                         std::size_t piece = 4096)
{
    return columnOutput({{input, encoding}}, options, edition, piece);
}

// The column counts from 0 here, while messages to the user count from 1: with column 1 a short
// row is told "нет столбца 2". The options not named here keep their defaults.
ColumnOptions columnOptions(std::size_t column, bool bridge = false)
{
    ColumnOptions options;
    options.column = column;
    options.bridge = bridge;
    return options;
}

TEST(ColumnDecoder, WritesEveryRowBackWithItsFieldsAdded)
{
    const std::string input = "7701234567;15.11;ООО;2003-01-01\n"
                              "7701;15,11\r\n"
                              "\n"
                              "7702;\"1.11\";\"a;b\"\n"
                              "7703;\"15.11, 99.99\"\n"
                              "7704\n"
                              "7705;\"15.11\nx";
    // Each row keeps its text and its own line end, and gains code, name and status. The blank
    // line has one empty field, so three separators come before its status. Names of several codes
    // are joined by " | ", with nothing in the place of an unknown one. A status that holds a
    // semicolon is quoted, or it would split into two fields. The last row had no line end and
    // gets none.
    const std::string expected =
        "7701234567;15.11;ООО;2003-01-01;15.11;Производство мяса;\n"
        "7701;15,11;15.11;Производство мяса;прочитан как 15.11\r\n"
        ";;;пустая строка\n"
        "7702;\"1.11\";\"a;b\";01.11;Выращивание зерновых, технических и прочих "
        "сельскохозяйственных культур, не включенных в другие группировки;"
        "прочитан как 01.11\n"
        "7703;\"15.11, 99.99\";15.11, 99.99;Производство мяса | ;\"несколько кодов: 2; "
        "99.99: нет такого кода в ОК 029-2001\"\n"
        "7704;;;нет столбца 2\n"
        "7705;\"15.11\nx;15.11;Производство мяса;кавычка не закрыта до конца файла";
    const std::string got =
        columnOutput(input, columnOptions(1), TextEncoding::Utf8, okved::Edition::ok2001());
    EXPECT_EQ(got, expected);
    // Small pieces cut through two-byte Cyrillic letters, quoted fields and the CRLF, and the
    // result must not depend on where the cuts fall.
    for (std::size_t piece = 1; piece < 9; ++piece) {
        EXPECT_EQ(columnOutput(input, columnOptions(1), TextEncoding::Utf8,
                               okved::Edition::ok2001(), piece),
                  got)
            << piece;
    }
}

TEST(ColumnDecoder, KeepsTheInputsEncodingAndByteOrderMarkUnlessTold)
{
    const std::string utf8 = "\xEF\xBB\xBF"
                             "Код;Фирма\n15.11;Ёлка\n";
    // The mark is written back once, at the very start. The header row gets the titles of the new
    // columns and no lookup, so "Код" is not reported as a field without codes.
    const std::string expectedUtf8 = "\xEF\xBB\xBF"
                                     "Код;Фирма;CODE;NAME;STATUS\n"
                                     "15.11;Ёлка;15.11;Производство мяса;\n";
    ColumnOptions options = columnOptions(0);
    options.header = true;
    EXPECT_EQ(columnOutput(utf8, options, TextEncoding::Utf8, okved::Edition::ok2001()),
              expectedUtf8);
    // Pieces of one and two bytes split the three-byte mark itself, and a piece of three holds
    // exactly the mark.
    for (std::size_t piece = 1; piece < 4; ++piece) {
        EXPECT_EQ(columnOutput(utf8, options, TextEncoding::Utf8, okved::Edition::ok2001(), piece),
                  expectedUtf8);
    }
    // substr(3) takes off the mark, which has no counterpart in Windows-1251 text.
    const std::string cp1251 = okved::utf8ToCp1251(utf8.substr(3));
    const std::string expectedCp1251 = okved::utf8ToCp1251(expectedUtf8.substr(3));
    EXPECT_EQ(columnOutput(cp1251, options, TextEncoding::Cp1251, okved::Edition::ok2001()),
              expectedCp1251);
    // From here on the output encoding is set outright and wins over that of the input. The mark
    // is dropped when UTF-8 goes out as Windows-1251.
    options.encoding = TextEncoding::Cp1251;
    EXPECT_EQ(columnOutput(utf8, options, TextEncoding::Utf8, okved::Edition::ok2001()),
              expectedCp1251);
    // In Windows-1251 the bytes of a byte order mark are three letters of the first field.
    EXPECT_EQ(columnOutput("\xEF\xBB\xBF;15.11\n", columnOptions(1), TextEncoding::Cp1251,
                           okved::Edition::ok2001()),
              "\xEF\xBB\xBF;15.11;15.11;" + okved::utf8ToCp1251("Производство мяса") + ";\n");
    // The other way round, no mark is added to the UTF-8 output, because the input had none.
    options.encoding = TextEncoding::Utf8;
    EXPECT_EQ(columnOutput(cp1251, options, TextEncoding::Cp1251, okved::Edition::ok2001()),
              expectedUtf8.substr(3));
}

// Files of either encoding in one run: each file's rows are answered in its own encoding, the
// answers made for the one before notwithstanding.
TEST(ColumnDecoder, AnswersEachFileInItsOwnEncodingFromOneStore)
{
    // Four ways to hold the same code: bare, quoted, quoted with text after the quote, and with a
    // comma for the dot. The second field carries letters outside ASCII, so a row written in the
    // wrong encoding would show.
    const std::string utf8 = "15.11;Ёлка\n"
                             "\"15.11\";\"Ёлка\" и сосна\n"
                             "\"15.11\"x;Ёлка\n"
                             "15,11;Ёлка\n";
    const std::string cp1251 = okved::utf8ToCp1251(utf8);
    for (const bool bridge : {false, true}) {
        const ColumnOptions options = columnOptions(0, bridge);
        const std::string alone =
            columnOutput(utf8, options, TextEncoding::Utf8, okved::Edition::ok2001());
        // Guards the comparison below, which two equally empty outputs would also pass.
        EXPECT_NE(alone.find("Производство мяса"), std::string::npos) << alone;
        // UTF-8, then Windows-1251, then UTF-8 again: the second file meets answers made for the
        // first, and the third comes after a change of encoding in the same store.
        EXPECT_EQ(columnOutput({{utf8, TextEncoding::Utf8},
                                {cp1251, TextEncoding::Cp1251},
                                {utf8, TextEncoding::Utf8}},
                               options, okved::Edition::ok2001()),
                  alone + okved::utf8ToCp1251(alone) + alone);
    }
}

TEST(ColumnDecoder, BridgesThroughTheKeysOneAnswer)
{
    const std::string input = "45.21\n15.11\n01.1\n71.12.46\n";
    const std::string got =
        columnOutput(input, columnOptions(0, true), TextEncoding::Utf8, okved::Edition::ok2001());
    // Cuts the output into rows without their line ends. It relies on each row ending in "\n", as
    // each input row here does.
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> split;
        for (std::size_t at = 0; at < got.size();) {
            const std::size_t end = got.find('\n', at);
            split.push_back(got.substr(at, end - at));
            at = end + 1;
        }
        return split;
    }();
    // Fatal, because the rows are read by index below.
    ASSERT_EQ(lines.size(), 4u);
    // With the bridge on, six fields are added: code, name, main counterpart, its name, the
    // further counterparts with the sub-code each came through, and the status.
    EXPECT_TRUE(
        lines[0].starts_with("45.21;45.21;Производство общестроительных работ;41.20;"
                             "Строительство жилых и нежилых зданий;42.11 (через 45.21.2), "))
        << lines[0];
    EXPECT_EQ(lines[0].back(), ';') << lines[0]; // one main counterpart: nothing to look at
    EXPECT_TRUE(lines[1].starts_with("15.11;15.11;Производство мяса;10.11;"
                                     "Переработка и консервирование мяса;10.11.1 (через 15.11.1)"))
        << lines[1];
    // A code of the 2014 edition typed for 2001. It is repeated as read, the four fields after it
    // stay empty so that the columns still line up, and the status gives the reason.
    EXPECT_EQ(lines[3], "71.12.46;71.12.46;;;;;нет такого кода в ОК 029-2001");
    // A main counterpart the 2014 edition no longer holds is marked, and the row says so.
    const std::string gone = columnOutput("11.10.12\n", columnOptions(0, true), TextEncoding::Utf8,
                                          okved::Edition::ok2001());
    EXPECT_TRUE(gone.starts_with("11.10.12;11.10.12;Разделение и извлечение фракций из нефтяного "
                                 "(попутного) газа;06.10.4 (исключён);;;основное соответствие "
                                 "исключено из ОК 029-2014"))
        << gone;

    const std::string withdrawn = columnOutput("71.12.46\n06.10.4\n", columnOptions(0, true),
                                               TextEncoding::Utf8, okved::Edition::ok2014());
    // Read from the 2014 end, a withdrawn code is still recognised: it keeps its name and its
    // counterpart, and the withdrawal goes into the status.
    EXPECT_TRUE(withdrawn.starts_with("71.12.46;71.12.46;Землеустройство;74.20.36;Землеустройство;;"
                                      "исключён из ОК 029-2014"))
        << withdrawn;
    // A withdrawn code whose name is not known: the name stays empty, the note says why.
    const std::string note = withdrawn.substr(withdrawn.find('\n') + 1);
    EXPECT_TRUE(note.starts_with("06.10.4;06.10.4;;11.10.12;")) << note;
    // Both remarks are looked for anywhere in the row, so their order and the words between them
    // are left open.
    EXPECT_NE(note.find("изменением 3/2015"), std::string::npos) << note;
    EXPECT_NE(note.find("наименование неизвестно"), std::string::npos) << note;
}

} // namespace

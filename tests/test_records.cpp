// SPDX-License-Identifier: MIT
// The fields of okved's records: JSON strings must be valid for every character the table could
// hold, and a TSV field must never hold a tab or a line break. And the batch that writes them from
// answers made in advance: the same bytes as the scan for any table, however the input arrives.
// The bridge's records against the published key, for every code of both editions.
#include "cli/batch.h"
#include "cli/bridge.h"
#include "cli/io.h"
#include "cli/records.h"
#include "core/codeindex.h"
#include "core/edition.h"
#include "core/encoding.h"
#include "core/table.h"
#include "core/transitionkey.h"
#include "tests/builtin_key.h"
#include "tsv_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string json(std::string_view utf8)
{
    std::string out = "x";
    okved::cli::appendJsonString(utf8, out);
    return out.substr(1);
}

TEST(JsonString, EscapesWhatJsonForbids)
{
    EXPECT_EQ(json(""), "\"\"");
    EXPECT_EQ(json("Издание газет "), "\"Издание газет \"");
    EXPECT_EQ(json("a\"b\\c/d"), "\"a\\\"b\\\\c/d\"");
    EXPECT_EQ(json("\b\f\n\r\t"), "\"\\b\\f\\n\\r\\t\"");
    EXPECT_EQ(json(std::string("\0\x01\x1f\x7f", 4)), "\"\\u0000\\u0001\\u001f\x7f\"");
}

TEST(JsonString, WritesEveryOtherCharacterAsItStands)
{
    // Every control character becomes a six-character escape or a two-character one; nothing
    // else changes, and no raw byte below 0x20 is left.
    for (int c = 0; c < 0x80; ++c) {
        const std::string escaped = json(std::string(1, static_cast<char>(c)));
        const std::string inner = escaped.substr(1, escaped.size() - 2);
        if (c < 0x20)
            EXPECT_TRUE(inner.size() == 6 || inner.size() == 2) << c;
        else if (c == '"' || c == '\\')
            EXPECT_EQ(inner, std::string("\\") + static_cast<char>(c));
        else
            EXPECT_EQ(inner, std::string(1, static_cast<char>(c)));
        for (const char b : inner)
            EXPECT_GE(static_cast<unsigned char>(b), 0x20) << c;
    }
}

TEST(TsvField, TurnsControlCharactersIntoSpacesAndConvertsToUtf8)
{
    std::string out;
    okved::cli::appendTsvField("\xC8\xE7\xE4\xE0\xED\xE8\xE5\ta\nb\r\x01", out);
    EXPECT_EQ(out, "Издание a b  ");
}

std::vector<std::string> fieldsOf(const std::string &record)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = record.find('\t', start);
        fields.push_back(record.substr(start, end - start));
        if (end == std::string::npos)
            return fields;
        start = end + 1;
    }
}

// For every code of `edition`, the bridge's TSV records say what the key file's rows naming it
// say: the other code and the kind of each row, main rows first, "none" for a code no row leads
// anywhere from, and "withdrawn" exactly for the withdrawn list's codes.
void expectRecordsFollowTheKeyFile(const okved::Edition &edition, std::size_t ownColumn)
{
    const auto keyRows = readTsvRows(OKVED_KEY_FILE);
    std::set<std::string> withdrawn;
    for (const auto &row : readTsvRows(OKVED_WITHDRAWN_FILE))
        withdrawn.insert(row.at(0));
    okved::cli::BridgeAnswers answers(edition, key2001To2014(), okved::cli::Format::Tsv, true);
    std::size_t records = 0;
    for (const std::string_view line : edition.table().lines()) {
        const std::string code(okved::codeOf(line));
        std::vector<std::pair<std::string, std::string>> expected; // kind, other code
        for (const auto &row : keyRows) {
            if (row.at(ownColumn) == code && !row.at(1 - ownColumn).empty())
                expected.emplace_back(row.at(2), row.at(1 - ownColumn));
        }
        std::stable_partition(expected.begin(), expected.end(),
                              [](const auto &row) { return row.first == "main"; });
        if (expected.empty())
            expected.emplace_back("none", "");

        const okved::cli::BridgeAnswers::Answer *found = answers.find(code);
        ASSERT_NE(found, nullptr) << code;
        std::vector<std::pair<std::string, std::string>> got;
        std::size_t start = 0;
        for (const std::size_t end : found->ends) {
            const std::string record = found->bytes.substr(start, end - start);
            start = end;
            ASSERT_EQ(record.back(), '\n') << code;
            const std::vector<std::string> fields = fieldsOf(record.substr(0, record.size() - 1));
            ASSERT_EQ(fields.size(), 7u) << record;
            EXPECT_EQ(fields[0], code); // as typed
            EXPECT_EQ(fields[1], code);
            got.emplace_back(fields[3], fields[4]);
            EXPECT_EQ(fields[6], withdrawn.count(fields[4]) ? "withdrawn" : "") << code;
            EXPECT_EQ(fields[5].empty(), fields[4].empty()) << code;
        }
        EXPECT_EQ(start, found->bytes.size()) << code;
        EXPECT_EQ(got, expected) << code;
        records += got.size();
    }
    EXPECT_GE(records, edition.table().count());
}

TEST(Bridge, RecordsFollowTheKeyFileFrom2001)
{
    expectRecordsFollowTheKeyFile(okved::Edition::ok2001(), 0);
}

TEST(Bridge, RecordsFollowTheKeyFileFrom2014)
{
    expectRecordsFollowTheKeyFile(okved::Edition::ok2014(), 1);
}

TEST(Bridge, CodesTheEditionLacksAreMisses)
{
    okved::cli::BridgeAnswers answers(okved::Edition::ok2014(), key2001To2014(),
                                      okved::cli::Format::Tsv, false);
    // A 2001 code, a section letter, a code's prefix with its dot.
    for (const char *code : {"52.71", "A", "01.", ""})
        EXPECT_EQ(answers.find(code), nullptr) << code;
    // A code withdrawn from the 2014 edition is found there, and is no code of 2001.
    EXPECT_NE(answers.find("06.10.4"), nullptr);
    okved::cli::BridgeAnswers from2001(okved::Edition::ok2001(), key2001To2014(),
                                       okved::cli::Format::Tsv, false);
    EXPECT_EQ(from2001.find("06.10.4"), nullptr);
    EXPECT_EQ(answers.miss(), "\t\t\tnone\t\t\t\n");
    EXPECT_EQ(answers.longestCode(), 8u);
}

TEST(RecordStart, IsAppendRecordStartForEveryLineInTurn)
{
    using okved::cli::Format;
    const std::size_t most = std::numeric_limits<std::size_t>::max();
    for (const Format format : {Format::Text, Format::Tsv, Format::Json}) {
        for (const bool perLine : {false, true}) {
            okved::cli::RecordStart start(format, perLine);
            for (const std::size_t line :
                 {std::size_t{1}, std::size_t{1}, std::size_t{2}, std::size_t{9}, std::size_t{10},
                  std::size_t{12345}, most, std::size_t{3}}) {
                std::string expected;
                okved::cli::appendRecordStart(format, perLine, line, expected);
                ASSERT_EQ(start.of(line), expected) << static_cast<int>(format) << perLine << line;
            }
        }
    }
}

namespace batch {

using okved::cli::BatchAnswers;
using okved::cli::Format;

// What a decoder writes for `input` (Windows-1251) in the answers' format, fed in pieces of
// `pieceSize` bytes, caught in a temporary file.
std::string written(const BatchAnswers &answers, bool perLine, std::string_view input,
                    std::size_t pieceSize)
{
    std::FILE *file = std::tmpfile();
    {
        okved::cli::StandardOutput out(fileno(file));
        okved::cli::BatchDecoder decoder(answers, perLine, out);
        for (std::size_t at = 0; at < input.size(); at += pieceSize)
            decoder.feed(input.substr(at, pieceSize));
        decoder.finish();
        out.flush();
    }
    std::string text;
    std::rewind(file);
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text.push_back(static_cast<char>(c));
    std::fclose(file);
    return text;
}

// The text the scan gives, in UTF-8, as okved prints it for a typed text that is not blank.
std::string scanned(const okved::ClassifierTable &table, std::string_view input)
{
    std::string result;
    okved::DecodeCodes(input, table, result);
    return okved::cp1251ToUtf8(result) + '\n';
}

TEST(BatchDecoder, JoinsAsTheScanForAnyTableInPiecesOfAnySize)
{
    // A line shorter than the code field, so that the cut runs on into the next match; a code
    // field with Cyrillic letters in it, so that the cut falls elsewhere in UTF-8; ordinary lines.
    const std::string text = " 1 a\n"
                             " 2 \xC0\xC1   \xC2\xC3\xC4 name\n"
                             " 30       \xC5\xC6 thirty\n"
                             " 31.1     x\n";
    const okved::ClassifierTable small(text);
    for (const okved::ClassifierTable *table : {&small, &okved::ClassifierTable::builtIn()}) {
        const BatchAnswers answers(*table, Format::Text);
        std::mt19937 random(2014);
        for (int round = 0; round < 300; ++round) {
            std::string input;
            for (int code = 0; code < 1 + static_cast<int>(random() % 5); ++code) {
                const std::size_t line = random() % table->count();
                const std::string_view typed =
                    round % 7 == 0 ? std::string_view("99") : okved::codeOf(table->line(line));
                input.append(typed).append(random() % 2 ? ", " : ";");
            }
            for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{3}, input.size()})
                ASSERT_EQ(written(answers, false, input, pieceSize), scanned(*table, input))
                    << input;
        }
    }
}

TEST(BatchDecoder, WritesRecordsWithTheFieldsMadeSafe)
{
    // A name with a tab, a quote, a backslash and Cyrillic letters in it; a miss; the line number.
    const okved::ClassifierTable table(" 1        \xC8\xE7 \"a\"\tb\\c\n 2        two\n");
    EXPECT_EQ(written(BatchAnswers(table, Format::Tsv), true, "1\n\n3 2", 2),
              "1\t1\t1\tИз \"a\" b\\c\n3\t3\t\t\n3\t2\t2\ttwo\n");
    EXPECT_EQ(written(BatchAnswers(table, Format::Json), false, "1 3", 1),
              "{\"typed\":\"1\",\"match\":{\"code\":\"1\",\"name\":\"Из \\\"a\\\"\\tb\\\\c\"}}\n"
              "{\"typed\":\"3\",\"match\":null}\n");
}

TEST(BatchDecoder, FindsWhatTheScanFindsInEitherEdition)
{
    // Through the answers' own slots: every code, alone and after a match (where the whole line
    // shows), each of its prefixes, the code run on past the longest, dot runs, and every byte
    // between codes; one typed text per line.
    for (const okved::Edition *edition : {&okved::Edition::ok2001(), &okved::Edition::ok2014()}) {
        const okved::ClassifierTable &table = edition->table();
        std::vector<std::string> inputs;
        for (const std::string_view line : table.lines()) {
            const std::string code(okved::codeOf(line));
            inputs.push_back(code);
            inputs.push_back("01 " + code);
            for (std::size_t size = 1; size < code.size(); ++size)
                inputs.push_back(code.substr(0, size) + ";" + code);
            inputs.push_back(code + code + " " + code + "0 " + code + "." + code);
        }
        for (std::size_t size = 1; size <= 12; ++size)
            inputs.push_back(std::string(size, '.') + " 01." + std::string(size, '1'));
        for (int byte = 0; byte < 256; ++byte) {
            if (byte != '\n')
                inputs.push_back("15.11" + std::string(1, static_cast<char>(byte)) + "01.1");
        }
        std::string input;
        std::string expected;
        for (const std::string &typed : inputs) {
            input.append(typed).push_back('\n');
            expected.append(scanned(table, typed));
        }
        const BatchAnswers answers(table, Format::Text);
        EXPECT_EQ(written(answers, true, input, input.size()), expected) << edition->fullTitle();
        EXPECT_EQ(written(answers, true, input, 5), expected) << edition->fullTitle();
    }
}

TEST(BatchDecoder, WritesAMatchRecordForEveryCodeOfEitherEdition)
{
    // Each record's code and name are those of the line found first for the code, as the index
    // finds it (test_codeindex holds it to the scan).
    for (const okved::Edition *edition : {&okved::Edition::ok2001(), &okved::Edition::ok2014()}) {
        const okved::ClassifierTable &table = edition->table();
        std::string input;
        std::string expected;
        for (const std::string_view line : table.lines()) {
            const std::string code(okved::codeOf(line));
            input.append(code).push_back(' ');
            const std::string_view found = edition->codeIndex().firstLineHolding(code);
            ASSERT_FALSE(found.empty()) << code;
            expected.append(code).push_back('\t');
            okved::cli::appendTsvField(okved::codeOf(found), expected);
            expected.push_back('\t');
            okved::cli::appendTsvField(okved::nameOf(found), expected);
            expected.push_back('\n');
        }
        EXPECT_EQ(written(BatchAnswers(table, Format::Tsv), false, input, 7), expected)
            << edition->fullTitle();
        // Megabytes of records, which pass through the output's chunks, cut anywhere.
        std::string inputs;
        std::string records;
        for (int copy = 0; copy < 12; ++copy) {
            inputs.append(input);
            records.append(expected);
        }
        EXPECT_EQ(written(BatchAnswers(table, Format::Tsv), false, inputs, inputs.size()), records)
            << edition->fullTitle();
    }
}

} // namespace batch

} // namespace

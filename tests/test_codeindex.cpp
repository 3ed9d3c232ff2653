// SPDX-License-Identifier: MIT
// The index must answer exactly as the scan does: same lines, same joined text, byte for byte.
#include "core/codeindex.h"
#include "core/table.h"
#include "core/utils.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const okved::ClassifierTable &table()
{
    return okved::ClassifierTable::builtIn();
}

const okved::CodeIndex &index()
{
    static const okved::CodeIndex builtIn(table());
    return builtIn;
}

// Both decodings of `input`, starting from a result that shows whether it was touched.
void expectSameAsScan(const okved::ClassifierTable &lines, const okved::CodeIndex &indexed,
                      const std::string &input)
{
    std::string scanned = "untouched";
    std::string found = "untouched";
    okved::DecodeCodes(input, lines, scanned);
    okved::DecodeCodes(input, indexed, found);
    ASSERT_EQ(found, scanned) << '"' << input << '"';
}

TEST(CodeIndex, AnswersEveryCodeOfTheTableAsTheScan)
{
    for (const std::string_view line : table().lines()) {
        const std::string code(okved::codeOf(line));
        EXPECT_EQ(index().firstLineHolding(code), line);
        // Alone, repeated, and after a hit, so the whole line shows, code field included.
        expectSameAsScan(table(), index(), code);
        expectSameAsScan(table(), index(), "01 " + code + ", " + code);
    }
    EXPECT_EQ(index().longestCode(), 8u);
}

TEST(CodeIndex, AnswersMalformedCodesAsTheScan)
{
    for (const std::string_view line : table().lines()) {
        const std::string code(okved::codeOf(line));
        for (const std::string &variant :
             {"." + code, code + ".", ".." + code + "..", code + "." + code,
              code.substr(0, code.size() - 1), code + "0"}) {
            expectSameAsScan(table(), index(), variant);
        }
    }
    for (const char *input :
         {"", " ", ".", "...", "0", "00", "01..1", "01.1.", "1.1", "99.9", "abc",
          "15.11\xFF"
          "01.1",
          "\t01.1\r\n", "15.1115.11"}) {
        expectSameAsScan(table(), index(), input);
    }
}

TEST(CodeIndex, AnswersRandomKeysAsTheScan)
{
    // Mostly short keys over the code alphabet, so that many of them hit; separators of every
    // kind between them.
    std::mt19937 random(2001);
    const std::string alphabet = "0123456789.";
    const std::string separators = " ,;\t\n\xC0-";
    for (int round = 0; round < 20000; ++round) {
        std::string input;
        const int codes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < codes; ++i) {
            const std::size_t length = 1 + random() % 9;
            for (std::size_t c = 0; c < length; ++c)
                input += alphabet[random() % (c % 3 == 2 ? alphabet.size() : 10)];
            input += separators[random() % separators.size()];
        }
        expectSameAsScan(table(), index(), input);
    }
}

TEST(CodeIndex, AnswersPrefixesAndRunsAsTheScan)
{
    // Every prefix of every code (a prefix's packed word is the code's shifted), runs of each
    // length from 1 to 12 of every code character, dots among them (beyond eight, a key no longer
    // fits one word), and codes grown past the longest.
    for (const std::string_view line : table().lines()) {
        const std::string code(okved::codeOf(line));
        for (std::size_t size = 1; size < code.size(); ++size) {
            const std::string prefix = code.substr(0, size);
            ASSERT_EQ(index().firstLineNumberHolding(prefix) == okved::CodeIndex::kNoLine,
                      index().firstLineHolding(prefix).empty());
            expectSameAsScan(table(), index(), prefix);
        }
        expectSameAsScan(table(), index(), code + code);
        expectSameAsScan(table(), index(), code + "." + code.substr(0, 8 - code.size() % 8));
    }
    for (const char c : std::string("0123456789.")) {
        for (std::size_t size = 1; size <= 12; ++size)
            expectSameAsScan(table(), index(), std::string(size, c));
    }
}

TEST(CodeIndex, FindsKeysLongerThanAWordAndNoOthers)
{
    // Framed runs of 8, 9 and 12 characters inside names, one of them held by two lines; and
    // runs that differ from them only past the eighth character.
    const std::string text = " 10       before 01.01.2003 and 12345678\n"
                             " 20       again 01.01.2003 and 123456789 too\n"
                             " 30       then 01.01.2004 and 1234567890.1 \n";
    const okved::ClassifierTable lines(text);
    const okved::CodeIndex indexed(lines);
    EXPECT_EQ(indexed.longestCode(), 12u);
    EXPECT_EQ(indexed.firstLineNumberHolding("01.01.2003"), 0u);
    EXPECT_EQ(indexed.firstLineNumberHolding("01.01.2004"), 2u);
    EXPECT_EQ(indexed.firstLineNumberHolding("123456789"), 1u);
    EXPECT_EQ(indexed.firstLineNumberHolding("1234567890.1"), 2u);
    // 12345678 ends its line, so it is not framed; bytes other than code characters match nothing.
    using namespace std::string_view_literals;
    for (const std::string_view missing :
         {"12345678"sv, "01.01.2005"sv, "01.01.200"sv, "123456780"sv, "1234567890.2"sv,
          "1234567890."sv, "01.01.20031"sv, ""sv, "1x"sv, "10\0"sv, "\0"sv}) {
        EXPECT_EQ(indexed.firstLineNumberHolding(missing), okved::CodeIndex::kNoLine) << missing;
    }
    for (const char *input : {"01.01.2003", "01.01.2004 123456789", "12345678", "1234567890.1",
                              "1234567890.2 01.01.2005", "10 01.01.2004 30", "1234567890.1.1"})
        expectSameAsScan(lines, indexed, input);
}

TEST(CodeIndex, KeepsTheFirstLineHoldingTheKey)
{
    // 20 stands framed inside the first line's name; 30 only before a line's end, so unframed.
    const std::string text = " 10       first 20 name\n 20       second 30\n 30       third\n";
    const okved::ClassifierTable lines(text);
    const okved::CodeIndex indexed(lines);
    EXPECT_EQ(indexed.firstLineHolding("20"), lines.line(0));
    EXPECT_EQ(indexed.firstLineHolding("30"), lines.line(2));
    EXPECT_EQ(indexed.firstLineHolding("first"), "");
    for (const char *input : {"20 10", "30", "10 20 30", "40", "2"})
        expectSameAsScan(lines, indexed, input);
}

TEST(PackedCode, GivesEveryShortRunOfCodeCharactersAWordOfItsOwn)
{
    // Every run of up to five code characters, and runs of eight: no two share a word, none is 0.
    const std::string alphabet = "0123456789.";
    std::set<std::uint32_t> words;
    std::size_t runs = 0;
    std::vector<std::string> level = {""};
    for (std::size_t size = 1; size <= 5; ++size) {
        std::vector<std::string> next;
        for (const std::string &run : level) {
            for (const char c : alphabet) {
                next.push_back(run + c);
                words.insert(okved::PackedCode::of(next.back()));
                ++runs;
            }
        }
        level = std::move(next);
    }
    for (const std::string_view run : {"01.11.11", "........", "99999999", "0.0.0.0."}) {
        words.insert(okved::PackedCode::of(run));
        ++runs;
    }
    EXPECT_EQ(words.size(), runs);
    EXPECT_EQ(words.count(0u), 0u);
    // Anything else is 0, which no table holds.
    using namespace std::string_view_literals;
    for (const std::string_view other :
         {""sv, "123456789"sv, "1a"sv, "1 "sv, "\0"sv, "/"sv, ":"sv, "-1"sv, "1,1"sv, "\xB1"sv})
        EXPECT_EQ(okved::PackedCode::of(other), 0u) << other;
}

TEST(PackedCode, ReadsEightBytesAtOnceAsOneByOne)
{
    // Every byte value at every place behind runs of every length: the word read at once must
    // count the same leading code characters and pack them as of() does.
    const std::string runs[] = {"", "0", "9.", "01.11", "0123456", "01.11.11", "........"};
    for (const std::string &run : runs) {
        for (std::size_t place = run.size(); place < 8; ++place) {
            for (int byte = 0; byte < 256; ++byte) {
                std::string bytes = run + std::string(8 - run.size(), '5');
                bytes[place] = static_cast<char>(byte);
                std::size_t leading = 0;
                while (leading < 8 && okved::isCodeChar(bytes[leading]))
                    ++leading;
                std::uint64_t eight = 0;
                for (std::size_t i = 0; i < 8; ++i)
                    eight |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << 8 * i;
                ASSERT_EQ(okved::PackedCode::leadingCodeChars(eight), leading) << bytes;
                if (leading > 0) {
                    ASSERT_EQ(okved::PackedCode::ofFirst(eight, leading),
                              okved::PackedCode::of(bytes.substr(0, leading)))
                        << bytes;
                }
            }
        }
    }
}

TEST(PackedCodeTable, KeepsTheFirstValueOfAKeyAndFindsNoOther)
{
    // Filled to its bound, so that probes run into each other.
    constexpr std::uint32_t kKeys = 1000;
    okved::PackedCodeTable<std::uint32_t> table(kKeys);
    for (std::uint32_t key = 1; key <= kKeys; ++key)
        table.add(key * 16, key);
    for (std::uint32_t key = 1; key <= kKeys; ++key)
        table.add(key * 16, 0); // a later line holding the same key
    EXPECT_EQ(table.size(), kKeys);
    for (std::uint32_t key = 1; key <= kKeys; ++key) {
        const std::uint32_t *value = table.find(key * 16);
        ASSERT_NE(value, nullptr) << key;
        EXPECT_EQ(*value, key);
        EXPECT_EQ(table.find(key * 16 + 1), nullptr);
    }
    EXPECT_EQ(table.find(0), nullptr);
    std::size_t visited = 0;
    table.forEach([&](std::uint32_t key, std::uint32_t value) {
        EXPECT_EQ(key, value * 16);
        ++visited;
    });
    EXPECT_EQ(visited, kKeys);
}

TEST(PackedCodeTable, RefusesMoreKeysThanItWasMadeFor)
{
    // Room for 8 keys is 16 slots; a ninth would leave probes no empty slot to stop at in time.
    okved::PackedCodeTable<std::uint32_t> table(8);
    for (std::uint32_t key = 1; key <= 8; ++key)
        table.add(key, key);
    EXPECT_NO_THROW(table.add(3, 0)); // a key it holds already takes no room
    EXPECT_THROW(table.add(9, 9), std::length_error);
    EXPECT_EQ(table.size(), 8u);
    EXPECT_EQ(table.find(9), nullptr);
}

} // namespace

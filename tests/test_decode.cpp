// SPDX-License-Identifier: MIT
#include "core/table.h"
#include "core/utils.h"
#include "cp1251.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
    const char *input;    // as typed, UTF-8
    const char *expected; // the result, UTF-8
};

void PrintTo(const DecodeCase &c, std::ostream *os)
{
    *os << '"' << c.input << '"';
}

class DecodeBuiltIn : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeBuiltIn, GivesTheNamesOfTheMatchedLines)
{
    std::string result = "untouched";
    okved::DecodeCodes(cp1251(GetParam().input), okved::ClassifierTable::builtIn(), result);
    EXPECT_EQ(okved::cp1251ToUtf8(result), GetParam().expected);
}

// The cases stand one to a line, as a table.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, DecodeBuiltIn, testing::Values(
    DecodeCase{"15.11", "Производство мяса"},
    // The first match loses its code field; every further one keeps its whole line.
    DecodeCase{"01.1, 01.11", "Растениеводство,  01.11    Выращивание зерновых, технических и "
        "прочих сельскохозяйственных культур, не включенных в другие группировки"},
    DecodeCase{" 01.1 ", "Растениеводство"},
    DecodeCase{"01.1,", "Растениеводство"},
    DecodeCase{"01.1;", "Растениеводство"},
    DecodeCase{"\t01.1\r\n", "Растениеводство"},
    // 11.1 is framed by spaces, so it never finds 01.11.1 or 11.10.
    DecodeCase{"11.1, 15.11", "Добыча сырой нефти и природного газа,  15.11    Производство мяса"},
    DecodeCase{"01.1 01.1", "Растениеводство,  01.1     Растениеводство"},
    // A miss before the first hit must not shift the cut.
    DecodeCase{"99.9, 01.1", "Растениеводство"},
    DecodeCase{"01.1 99.9 15.11 abc 1.1",
               "Растениеводство,  15.11    Производство мяса"},
    DecodeCase{"1.1", ""}, DecodeCase{"01.11.", ""}, DecodeCase{"0111", ""},
    DecodeCase{"01.9", ""}, DecodeCase{"...", ""}, DecodeCase{"abc", ""},
    DecodeCase{"01", "СЕЛЬСКОЕ ХОЗЯЙСТВО, ОХОТА И ПРЕДОСТАВЛЕНИЕ УСЛУГ В ЭТИХ ОБЛАСТЯХ"},
    // Letters, Cyrillic included, separate codes like any other non-digit.
    DecodeCase{"код15.11и01.1", "Производство мяса,  01.1     Растениеводство"},
    // The whole line is used, so a trailing space of the name stays.
    DecodeCase{"22.12", "Издание газет "},
    DecodeCase{"15.11 22.12", "Производство мяса,  22.12    Издание газет "},
    // An 8-character code: its field ends in a single space.
    DecodeCase{"01.12.31", "Выращивание грибов и грибницы (мицелия)"},
    DecodeCase{"01.12.3 01.12.31", "Выращивание грибов, сбор лесных грибов и трюфелей,  "
        "01.12.31 Выращивание грибов и грибницы (мицелия)"},
    DecodeCase{"99.00", "Деятельность    экстерриториальных    организаций"}));
// clang-format on

TEST(DecodeCodes, LeavesTheResultUntouchedForBlankInput)
{
    for (const char *blank : {"", " ", "   \t\r\n", "\x01\x1f "}) {
        std::string result = "previous";
        okved::DecodeCodes(blank, okved::ClassifierTable::builtIn(), result);
        EXPECT_EQ(result, "previous") << '"' << blank << '"';
    }
}

TEST(DecodeCodes, SearchesWholeLinesInTableOrder)
{
    // A fixture in which the key also stands inside an earlier line: the earlier line wins, and
    // the cut takes its first ten characters whatever they are.
    const std::string text = " 10       first 20 name\n 20       second\n";
    const okved::ClassifierTable table(text);
    std::string result;
    okved::DecodeCodes("20 10", table, result);
    EXPECT_EQ(result, "first 20 name,  10       first 20 name");
}

TEST(DecodeCodes, NonAsciiBytesSeparateCodes)
{
    std::string result;
    okved::DecodeCodes(std::string("15.11\xFF"
                                   "01.1\x80\x1A"
                                   "99.00"),
                       okved::ClassifierTable::builtIn(), result);
    EXPECT_EQ(okved::cp1251ToUtf8(result),
              "Производство мяса,  01.1     Растениеводство,  99.00    Деятельность    "
              "экстерриториальных    организаций");
}

} // namespace

// SPDX-License-Identifier: MIT
#include "core/search.h"
#include "core/table.h"
#include "cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A small table where each rule has a line that shows it. Names are UTF-8 here.
const std::vector<std::pair<const char *, const char *>> kFixtureLines = {
    {"01", "ПРОИЗВОДСТВО ОДЕЖДЫ"},
    {"01.1", "Производство готовых текстильных изделий, кроме одежды"},
    {"01.2", "Производство меди"},
    {"01.3", "Сбор лесных грибов и трюфелей"},
    {"01.4", "Ремонт обуви и часов"},
    {"01.41", "Ремонт обуви"},
    {"01.5", "Сбор трюфелей"},
    {"01.51", "Сбор трюфелей"},
    {"02", "ТОРГОВЛЯ ОБУВЬЮ; ПРОКАТ DVD-дисков"},
    {"02.1", "Торговля ёлочными игрушками"},
    {"02.2", "Переработка кофе, кроме растворимого; обжарка кофе"},
    {"02.3", "Производство цепей, кроме шарнирных, и составных частей"},
    {"03", "Производство станков"},
    {"03.1", "Производство стаканов"},
    {"03.2", "Деятельность ресторанов и кафе"},
    {"03.3", "Стоматологическая практика"},
    {"03.4", "Торговля чаем"},
};

const okved::ClassifierTable &fixture()
{
    static const std::string text = [] {
        std::string utf8;
        for (const auto &[code, name] : kFixtureLines) {
            std::string field = " " + std::string(code);
            field.resize(10, ' ');
            utf8 += field + name + "\n";
        }
        return cp1251(utf8);
    }();
    static const okved::ClassifierTable table(text);
    return table;
}

const okved::WordSearch &search()
{
    static const okved::WordSearch search(fixture());
    return search;
}

std::vector<std::string> codesFound(const okved::WordSearch &in, const okved::ClassifierTable &table,
                                    const std::string &query)
{
    std::vector<std::string> codes;
    for (const okved::SearchHit &hit : in.find(query).hits)
        codes.emplace_back(okved::codeOf(table.line(hit.line)));
    return codes;
}

std::vector<std::string> found(const char *utf8Query)
{
    return codesFound(search(), fixture(), cp1251(utf8Query));
}

struct Case {
    const char *query;               // UTF-8
    std::vector<std::string> codes;  // every hit, best first
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << '"' << c.query << '"';
}

class SearchRules : public testing::TestWithParam<Case> {};

TEST_P(SearchRules, FindsTheseLinesInThisOrder)
{
    EXPECT_EQ(found(GetParam().query), GetParam().codes);
}

INSTANTIATE_TEST_SUITE_P(Folding, SearchRules, testing::Values(
    Case{"одежда", {"01"}},                      // capitals in the name; 01.1 excludes it
    Case{"ОдЕжДа", {"01"}},
    Case{"елочные", {"02.1"}},                   // ё in the name
    Case{"ЁЛОЧНЫЕ", {"02.1"}},
    Case{"dvd", {"02"}},                         // Latin letters fold too; '-' separates
    Case{"ремонт\u00a0обуви", {"01.41", "01.4", "02"}}, // the no-break space separates
    Case{"(ремонт),обуви!", {"01.41", "01.4", "02"}}));

INSTANTIATE_TEST_SUITE_P(Stems, SearchRules, testing::Values(
    Case{"ремонта обуви", {"01.41", "01.4", "02"}},
    Case{"гриб", {"01.3"}},
    Case{"станки", {"03"}},
    Case{"стакан", {"03.1"}},
    Case{"обув", {"01.41", "02", "01.4"}},       // a four-letter stem begins words
    Case{"обу", {}},                             // a shorter one does not
    Case{"медь", {"01.2"}},
    Case{"мёд", {}},                             // its own stem: only itself and hard case forms
    Case{"кафе", {"03.2"}},
    Case{"чай", {"03.4"}}));                    // a short noun in "-й" declines softly

INSTANTIATE_TEST_SUITE_P(Typos, SearchRules, testing::Values(
    Case{"абуви", {"01.41", "02", "01.4"}},     // one letter wrong
    Case{"обувви", {"01.41", "02", "01.4"}},    // one letter too many
    Case{"ремнот", {"01.41", "01.4"}},          // two letters swapped
    Case{"станкав", {"03"}},
    Case{"станков", {"03"}},                    // an exact match allows no typo: not "стаканов"
    Case{"стомотология", {"03.3"}},             // a long stem one edit from a word's beginning
    Case{"абуфи", {}},                          // two edits
    Case{"абув", {}},                           // too short to forgive
    Case{"текстильщики", {"01.1"}},             // no form, no typo: the longest shared beginning
    Case{"стоматологи", {"03.3"}}));

INSTANTIATE_TEST_SUITE_P(Except, SearchRules, testing::Values(
    Case{"изделий одежды", {"01", "01.1"}},     // 01.1's "одежды" is no hit: neither holds both
    Case{"растворимый", {}},
    Case{"обжарка кофе", {"02.2"}},             // ';' ends the excluded part
    Case{"шарнирных", {}},
    Case{"составных", {"02.3"}}));              // so does ", и"

INSTANTIATE_TEST_SUITE_P(Ranking, SearchRules, testing::Values(
    Case{"ремонт часов", {"01.4", "01.41"}},    // every word first
    Case{"трюфели", {"01.5", "01.51", "01.3"}}, // the name explained best, then the broader code
    Case{"производство", {"01", "03", "01.2", "03.1", "01.1", "02.3"}},
    Case{"ремонт стаканов", {"03.1", "01.41", "01.4"}})); // "стаканов" is rarer than "ремонт"

INSTANTIATE_TEST_SUITE_P(Codes, SearchRules, testing::Values(
    Case{"01.4", {"01.4", "01.41"}},            // a code alone lists its part in code order
    Case{"01.", {"01", "01.1", "01.2", "01.3", "01.4", "01.41", "01.5", "01.51"}},
    Case{"02 обувь", {"02"}},
    Case{"01 обувь", {"01.41", "01.4"}},
    Case{" 01, обувь", {"01.41", "01.4"}},
    Case{"01обувь", {}},                        // one word of digits and letters
    Case{"01 кафе", {}},
    Case{"77 обувь", {}},
    Case{"77", {}}));

INSTANTIATE_TEST_SUITE_P(Layout, SearchRules, testing::Values(
    Case{"rfat", {"03.2"}},                     // "кафе" typed in the Latin layout
    Case{"J,EDM", {"01.41", "02", "01.4"}}));   // "ОБУВЬ", "б" unshifted

INSTANTIATE_TEST_SUITE_P(Nothing, SearchRules, testing::Values(
    Case{"фывапролд", {}}, Case{"qqqq", {}}, Case{"123456", {}}, Case{"и в на", {}},
    Case{"", {}}, Case{"   ", {}}, Case{",.;!?-", {}}));

TEST(WordSearch, TellsASearchFromBlankOrPunctuation)
{
    EXPECT_FALSE(okved::IsSearchQuery(""));
    EXPECT_FALSE(okved::IsSearchQuery(" \t\r\n"));
    EXPECT_FALSE(okved::IsSearchQuery(cp1251(",.;:!?-()\u00a0\u00ab\u00bb\u2116")));
    EXPECT_TRUE(okved::IsSearchQuery("1"));
    EXPECT_TRUE(okved::IsSearchQuery("x"));
    EXPECT_TRUE(okved::IsSearchQuery(cp1251(" ё ")));
    EXPECT_TRUE(okved::IsSearchQuery(cp1251("и в на"))); // a search, though of stop words alone
}

TEST(WordSearch, MarksTheMatchedWordsWithinTheName)
{
    const okved::SearchResult result = search().find(cp1251("обжарка кофе"));
    ASSERT_EQ(result.hits.size(), 1u);
    const std::string_view name = okved::nameOf(fixture().line(result.hits[0].line));
    std::vector<std::string> marked;
    for (const okved::NameSpan &span : result.hits[0].matchedWords)
        marked.push_back(okved::cp1251ToUtf8(name.substr(span.offset, span.length)));
    // The excluded part is "кроме растворимого" up to ';': both "кофе" count, "растворимого" none.
    EXPECT_EQ(marked, (std::vector<std::string>{"кофе", "обжарка", "кофе"}));
    EXPECT_TRUE(result.hits[0].holdsEveryWord);
}

TEST(WordSearch, SaysWhichHitsHoldEveryWord)
{
    const okved::SearchResult result = search().find(cp1251("ремонт часов"));
    ASSERT_EQ(result.hits.size(), 2u);
    EXPECT_TRUE(result.hits[0].holdsEveryWord);
    EXPECT_FALSE(result.hits[1].holdsEveryWord);
    EXPECT_TRUE(search().find("01.4").hits[0].holdsEveryWord);
    EXPECT_TRUE(search().find("01.4").hits[0].matchedWords.empty());
}

TEST(WordSearch, SaysWhenItReadTheKeysInTheRussianLayout)
{
    EXPECT_TRUE(search().find("rfat").retypedInRussian);
    EXPECT_FALSE(search().find("dvd").retypedInRussian); // found as typed
    EXPECT_FALSE(search().find("qqqq").retypedInRussian); // found nothing either way
}

TEST(WordSearch, KeepsToTheLimit)
{
    EXPECT_EQ(search().find(cp1251("производство"), 2).hits.size(), 2u);
    EXPECT_EQ(codesFound(search(), fixture(), cp1251("производство")).front(), "01");
    EXPECT_TRUE(search().find(cp1251("производство"), 0).hits.empty());
    EXPECT_EQ(search().find("01", 3).hits.size(), 3u);
}

// The work is bounded by the first 16 words: a megabyte of query costs one pass over its bytes.
TEST(WordSearch, AnswersAMegabyteQueryByItsFirstWords)
{
    std::string repeated;
    while (repeated.size() < (1u << 20))
        repeated += cp1251("ремонт обуви ");
    EXPECT_EQ(codesFound(search(), fixture(), repeated),
              codesFound(search(), fixture(), cp1251("ремонт обуви")));

    std::string tail = cp1251("фывап ") + std::string(1u << 20, 'x');
    EXPECT_TRUE(search().find(tail).hits.empty());
    EXPECT_TRUE(search().find(std::string(1u << 20, ' ')).hits.empty());
    EXPECT_TRUE(search().find(std::string(1u << 20, '\xe0')).hits.empty()); // one long "а..."
}

TEST(WordSearch, TakesAnyBytes)
{
    std::string every;
    for (int byte = 0; byte < 256; ++byte)
        every += static_cast<char>(byte);
    for (const okved::SearchHit &hit : search().find(every + every).hits)
        EXPECT_LT(hit.line, fixture().count());
    EXPECT_TRUE(search().find(std::string("\0\0\0", 3)).hits.empty());
}

// The same rules over the table the program carries.
TEST(BuiltInSearch, KeepsTheRulesOnTheRealNames)
{
    const okved::ClassifierTable &table = okved::ClassifierTable::builtIn();
    const auto codes = [&](const char *query) {
        return codesFound(okved::WordSearch::builtIn(), table, cp1251(query));
    };
    EXPECT_TRUE(codes("мёд").empty()); // the table has "меди", "медицинской", "медной", no honey
    const std::vector<std::string> clothing = codes("одежда");
    ASSERT_FALSE(clothing.empty());
    EXPECT_EQ(clothing.front(), "18");
    EXPECT_EQ(std::find(clothing.begin(), clothing.end(), "17.4"), clothing.end());
    for (const std::string &code : codes("52 обувь"))
        EXPECT_TRUE(code.starts_with("52")) << code;
    EXPECT_EQ(codes("52 обувь").size(), 3u); // 52.43, 52.43.1, 52.71
}

} // namespace

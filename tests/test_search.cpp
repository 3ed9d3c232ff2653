// SPDX-License-Identifier: MIT
#include "core/edition.h"
#include "core/search.h"
#include "core/searchcounterparts.h"
#include "core/searchnotes.h"
#include "core/table.h"
#include "core/thesaurusformat.h"
#include "cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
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
    {"04", "Добыча руд цветных металлов, кроме урановой и ториевой руд"},
    {"04.1", "Деятельность гостиниц без ресторанов"},
    {"04.2", "Производство стекла без обработки и с покрытием"},
    {"04.3", "Эксплуатация стоянок для автомобилей"},
    {"04.4", "Производство детской мебели"},
    {"04.5", "Оптовая торговля мебелью"},
    {"04.6", "Производство игровых автоматов"},
    {"05", "Торговля товарами для дома"},
    {"05.1", "Розничная торговля мебелью"},
    {"06", "Снос зданий"},
    {"06.1", "Укладка плитки"},
    {"06.2", "Ведение архивов"},
    {"06.3", "Стружка и опилки"},
    {"06.4", "Производство водки"},
    {"07", "Деятельность такси"},
    {"07.1", "Перевозка пассажиров автобусами"},
    {"07.2", "Производство самолетов для перевозки пассажиров"},
    {"07.3", "Производство пластмассовых изделий для строительства"},
    {"08", "ПЕРЕРАБОТКА ЯНТАРЯ, ЕГО ДОБЫЧА"},
    {"08.1", "Добыча и промывка янтаря"},
};

// Everyday words for the fixture's lines, with codes per part that differ where a part's data
// should show.
constexpr const char *kFixtureThesaurus =
    "# comment\n"
    "кофейня | кафе | 2001: 03.2 | 2014: 03.4\n"
    "частная клиника, зубной врач | стоматологическая практика | 2001: 03.3\n"
    "\n"
    "бюро находок | трюфелей | 2014: 01.51\n"
    "продаю, торгую | торговля\n"
    "мебель | производство детской мебели | 2001: 04.4\n"
    "прокат дисков | | 2001: 01.2 02\n"
    "такси | деятельность такси | 2001: 07\n"
    "производство пластиковых окон, установка окон | пластмассовых изделий | 2001: 07.3\n";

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

const std::vector<okved::ThesaurusEntry> &fixtureThesaurus()
{
    static const std::vector<okved::ThesaurusEntry> entries =
        okved::parseThesaurus(cp1251(kFixtureThesaurus));
    return entries;
}

const okved::WordSearch &search()
{
    static const okved::WordSearch search(fixture(), fixtureThesaurus(), okved::kThesaurusPart2001);
    return search;
}

std::vector<std::string> codesFound(const okved::WordSearch &in,
                                    const okved::ClassifierTable &table, const std::string &query)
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
    const char *query;              // UTF-8
    std::vector<std::string> codes; // every hit, best first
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

// The cases stand one to a line, their comments aligned, as a table.
// clang-format off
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
    Case{"текстильных одежды", {"01", "01.1"}}, // 01.1's "одежды" is no hit: neither holds both
    Case{"растворимый", {}},
    Case{"обжарка кофе", {"02.2"}},             // ';' ends the excluded part
    Case{"шарнирных", {}},
    Case{"составных", {"02.3"}},                // so does ", и"
    Case{"ториевой", {}},                       // but "кроме X и Y" excludes Y too
    Case{"ресторан", {"03.2"}},                 // "без" excludes as "кроме" does
    Case{"обработка", {}},
    Case{"покрытие", {"04.2"}}));               // up to "и"

INSTANTIATE_TEST_SUITE_P(Compounds, SearchRules, testing::Values(
    Case{"автостоянка", {"04.3"}},              // "стоянка" "автомобилей"
    Case{"автостоянки", {"04.3"}},
    Case{"автомобили", {"04.3"}},               // a word of the names is no compound
    Case{"авторемонт", {"04.3", "01.41", "01.4"}}, // parts no name holds together
    Case{"автомат", {"04.6"}},                  // a word of the names: no "авто-" and "мат"
    Case{"авто", {"04.3"}},                     // a form alone is its word, not a beginning
    Case{"авто стоянка", {"04.3"}},
    Case{"зоостоянка", {}}));                   // "животных": no name has it

INSTANTIATE_TEST_SUITE_P(Generic, SearchRules, testing::Values(
    Case{"производство", {}},                   // generic words alone decide nothing
    Case{"услуги деятельность", {}},
    Case{"услуги няни", {}},
    Case{"производство станков", {"03"}},       // beside a real word they count, not alone
    Case{"01 производство", {"01", "01.2", "01.1"}})); // a code prefix has told the part

INSTANTIATE_TEST_SUITE_P(Activity, SearchRules, testing::Values(
    // Neither holds every word; the wholesale name holds the activity asked for.
    Case{"оптовая торговля детской мебелью", {"04.5", "04.4", "05.1"}},
    Case{"производство мебели", {"04.4", "04.5", "05.1"}},
    Case{"ремонт стаканов", {"03.1", "01.41", "01.4"}}, // no name shares the object
    // A name that begins with another activity is of that one, though it explains more.
    Case{"добыча янтаря", {"08.1", "08", "04"}},
    // The name holding the query's own word and its activity before the thesaurus's guess.
    Case{"оптовая торговля мебелью", {"04.5", "04.4", "05.1"}},
    Case{"мебель", {"04.4", "04.5", "05.1"}},
    // The activity a term states decides among the codes the thesaurus names for it.
    Case{"прокат дисков", {"02", "01.2"}},
    // Selling, said neither wholesale nor retail: retail first.
    Case{"продаю мебель", {"05.1", "04.5", "04.4"}},
    Case{"оптом продаю мебель", {"04.5", "05.1", "04.4"}}));

INSTANTIATE_TEST_SUITE_P(Verbs, SearchRules, testing::Values(
    Case{"чиню обувь", {"01.41", "01.4", "02"}}, // the verb is the activity, in any person
    Case{"ремонтировали обувь", {"01.41", "01.4", "02"}}, // and tense
    Case{"починим обувь", {"01.41", "01.4", "02"}},
    Case{"торговали обувью", {"02", "01.41", "01.4"}},
    // A verb no list names is read by its ending as the noun of its activity the names hold.
    Case{"сношу", {"06"}},                      // the root as the first person changes it
    Case{"ведём", {"06.2"}},
    Case{"укладываются", {"06.1"}},             // reflexive
    Case{"стригу", {}},                         // an activity is never corrected: no "стружка"
    Case{"развожу", {}}));                      // what a prefix leaves is no root: no "водки"

INSTANTIATE_TEST_SUITE_P(Aside, SearchRules, testing::Values(
    Case{"ремонт обуви на дому", {"01.41", "01.4", "02"}}, // the place finds no "для дома"
    Case{"на дому", {"05"}},                    // but decides when nothing else is said
    Case{"ремонт обуви без часов", {"01.41", "01.4", "02"}}, // "без": not asked for
    Case{"по ремонту обуви", {"01.41", "01.4", "02"}}, // an activity is no aside
    // The means of transport is no aside: the carrier by it before those by another means.
    Case{"перевозка пассажиров на такси", {"07", "07.1", "07.2"}}));

INSTANTIATE_TEST_SUITE_P(Thesaurus, SearchRules, testing::Values(
    Case{"кофейня", {"03.2"}},
    Case{"кофейни", {"03.2"}},                  // in any form
    Case{"частная клиника", {"03.3"}},          // a term of two words
    Case{"частной клиники", {"03.3"}},
    Case{"клиника частная", {"03.3"}},          // the words of a term in any order
    Case{"бюро находка", {"01.51", "01.5", "01.3"}}, // a fleeting vowel: "находок"
    Case{"зубной врач", {"03.3"}},
    Case{"частная", {}},                        // a known word is never corrected ("частей")
    Case{"частные стаканы", {"03.1"}},
    Case{"бюро находок", {"01.51", "01.5", "01.3"}}, // no 2001 codes: the words alone
    Case{"продаю", {}},                         // a term of generic words is generic
    Case{"продаю чай", {"03.4"}},
    Case{"торгую обувью", {"02", "01.41", "01.4"}}, // the term is the activity
    // A word the names lack, in a term with another word of the query: that term.
    Case{"производство окон", {"07.3"}},
    Case{"окон", {}}));                         // alone, it tells no term apart

INSTANTIATE_TEST_SUITE_P(Ranking, SearchRules, testing::Values(
    Case{"ремонт часов", {"01.4", "01.41"}},    // every word first
    // The name explained best; of two codes bearing it, the narrower first, in the broader one's place.
    Case{"трюфели", {"01.51", "01.5", "01.3"}},
    Case{"производство меди станков", {"03", "01.2"}},
    Case{"стаканов ремонт", {"03.1", "01.41", "01.4"}})); // "стаканов" is rarer than "ремонт"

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
// clang-format on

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
    // An activity is held in the other words the names say it with: "аренда" as "прокат".
    const okved::SearchResult rental = search().find(cp1251("аренда dvd"));
    ASSERT_FALSE(rental.hits.empty());
    EXPECT_TRUE(rental.hits[0].holdsEveryWord);
}

TEST(WordSearch, SaysWhenItReadTheKeysInTheRussianLayout)
{
    const okved::SearchResult retyped = search().find("rfat");
    EXPECT_TRUE(retyped.retypedInRussian);
    EXPECT_EQ(retyped.retypedQuery, cp1251("кафе"));
    EXPECT_FALSE(search().find("dvd").retypedInRussian); // found as typed
    EXPECT_TRUE(search().find("dvd").retypedQuery.empty());
    EXPECT_FALSE(search().find("qqqq").retypedInRussian); // found nothing either way
    EXPECT_TRUE(search().find("qqqq").retypedQuery.empty());
}

TEST(WordSearch, SaysWhenTheAnswerIsPartial)
{
    EXPECT_FALSE(search().find(cp1251("ремонт часов")).partial);
    const okved::SearchResult nearest = search().find(cp1251("ремонт часов трюфелей"));
    ASSERT_FALSE(nearest.hits.empty());
    EXPECT_TRUE(nearest.partial);
    // An unknown word leaves every answer partial; a generic one does not.
    EXPECT_TRUE(search().find(cp1251("ремонт обуви фывапролд")).partial);
    EXPECT_FALSE(search().find(cp1251("услуги ремонта обуви")).partial);
    EXPECT_FALSE(search().find(cp1251("производство мебели")).partial);
    EXPECT_FALSE(search().find("01").partial);
}

TEST(WordSearch, SaysWhenItUnderstoodNothing)
{
    for (const char *query :
         {"услуги", "фывапролд", "услуги няни", "производство работы", "01 фывапролд"})
        EXPECT_TRUE(search().find(cp1251(query)).understoodNothing) << query;
    for (const char *query : {"кафе", "77 обувь", "77", "кофейня", "rfat", "", "и в на"})
        EXPECT_FALSE(search().find(cp1251(query)).understoodNothing) << query;
}

TEST(WordSearch, SaysWhereEachHitWasFound)
{
    const auto foundIn = [](const char *query) {
        std::vector<okved::FoundIn> where;
        for (const okved::SearchHit &hit : search().find(cp1251(query)).hits)
            where.push_back(hit.foundIn);
        return where;
    };
    using enum okved::FoundIn;
    EXPECT_EQ(foundIn("кафе"), std::vector{Name});
    EXPECT_EQ(foundIn("кофейня"), std::vector{Thesaurus});
    // The thesaurus names 04.4 for "мебель", but its name holds the word as typed.
    EXPECT_EQ(foundIn("оптовая торговля мебелью"), (std::vector{Name, Name, Name}));
    EXPECT_EQ(foundIn("продаю чай"), std::vector{Thesaurus}); // "продаю": "торговля"
}

TEST(WordSearch, ReadsTheThesaurusPartItIsGiven)
{
    const okved::WordSearch later(fixture(), fixtureThesaurus(), okved::kThesaurusPart2014);
    EXPECT_EQ(codesFound(later, fixture(), cp1251("кофейня")),
              (std::vector<std::string>{"03.4", "03.2"}));
    EXPECT_EQ(codesFound(later, fixture(), cp1251("бюро находок")).front(), "01.51");
    EXPECT_TRUE(later.find(cp1251("бюро находок")).hits.front().namedByThesaurus);
    EXPECT_FALSE(search().find(cp1251("бюро находок")).hits.front().namedByThesaurus);
    // An entry without the part's codes keeps its words: "частная клиника" is still understood.
    EXPECT_EQ(codesFound(later, fixture(), cp1251("частная клиника")),
              (std::vector<std::string>{"03.3"}));
}

TEST(Thesaurus, RefusesLinesThatBreakTheFormat)
{
    for (const char *text :
         {"кафе", "кафе | кафе | 55.30", "кафе | кафе | 2001: 55.",
          "кафе | | 2001:", ", кафе | | 2001: 55.30", "кафе | | 2001: 55.30 | 2001: 55.40",
          "кафе | | : 55.30", "кафе | | 2001: 55..30"})
        EXPECT_THROW(okved::parseThesaurus(text), okved::ThesaurusFormatError) << text;
    const std::vector<okved::ThesaurusEntry> entries =
        okved::parseThesaurus("\n# c\n a, b c | d e | 2001: 1.2, 3 | 2014: 4\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].terms, (std::vector<std::string>{"a", "b c"}));
    EXPECT_EQ(entries[0].words, "d e");
    ASSERT_NE(entries[0].codesIn("2001"), nullptr);
    EXPECT_EQ(*entries[0].codesIn("2001"), (std::vector<std::string>{"1.2", "3"}));
    EXPECT_EQ(*entries[0].codesIn("2014"), (std::vector<std::string>{"4"}));
    EXPECT_EQ(entries[0].codesIn("2007"), nullptr);
}

TEST(WordSearch, KeepsToTheLimit)
{
    EXPECT_EQ(search().find(cp1251("трюфели"), 2).hits.size(), 2u);
    EXPECT_EQ(codesFound(search(), fixture(), cp1251("трюфели")).front(), "01.51");
    EXPECT_TRUE(search().find(cp1251("трюфели"), 0).hits.empty());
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

    std::string everyday;
    while (everyday.size() < (1u << 20))
        everyday += cp1251("кофейня автостоянка услуги ");
    EXPECT_EQ(codesFound(search(), fixture(), everyday).front(), "03.2");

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
    // Two letters swapped in a word whose stem is short: "хлеба".
    ASSERT_FALSE(codes("хелба").empty());
    EXPECT_EQ(codes("хелба").front(), codes("хлеба").front());
    // A verb form is read as its activity, not as the word it begins or is a typo from.
    ASSERT_FALSE(codes("пеку хлеб").empty());
    EXPECT_EQ(codes("пеку хлеб").front(), "15.81"); // not "пек", 26.82.3
    ASSERT_FALSE(codes("стригу собак").empty());
    EXPECT_FALSE(codes("стригу собак").front().starts_with("20")); // not "строгание"
    // The verb read as its activity meets the longer term: "ремонт холодильников".
    ASSERT_FALSE(codes("ремонтирую холодильники").empty());
    EXPECT_EQ(codes("ремонтирую холодильники").front(), "52.72.2");
    // A verb whose activity's noun has another root than its own stem is read as that noun, in
    // any person and tense: "подбираем", "подобрали" are "подбор"; "ставим" is "установка". Any
    // of an edition's codes is a good first answer.
    using Codes = std::vector<std::string>;
    for (const auto &[query, best2001, best2014] :
         {std::tuple{"подбираем персонал", Codes{"74.50", "74.50.2"}, Codes{"78.10"}},
          std::tuple{"подобрали персонал", Codes{"74.50", "74.50.2"}, Codes{"78.10"}},
          std::tuple{"ставим кондиционеры", Codes{"45.33"}, Codes{"43.22"}}}) {
        for (const auto &[edition, best] : {std::pair{&okved::Edition::ok2001(), best2001},
                                            std::pair{&okved::Edition::ok2014(), best2014}}) {
            const std::vector<std::string> found =
                codesFound(edition->search(), edition->table(), cp1251(query));
            ASSERT_FALSE(found.empty()) << query;
            EXPECT_NE(std::find(best.begin(), best.end(), found.front()), best.end())
                << query << " gives " << found.front();
        }
    }
    // The means of transport decides among the carriers, not among the makers of the means.
    ASSERT_FALSE(codes("вожу грузы по железной дороге").empty());
    EXPECT_TRUE(codes("вожу грузы по железной дороге").front().starts_with("60.1"));
    // "автомобили", which the stemmer cuts as a verb ("автомоб"), is the names' "автомобилей".
    ASSERT_FALSE(codes("красим автомобили").empty());
    EXPECT_EQ(codes("красим автомобили").front(), "50.20.1");
    // The names have "меди", "медицинской", "медной", no honey: only the notes of the codes the
    // key leads to tell of it.
    const okved::SearchResult honey = okved::WordSearch::builtIn().find(cp1251("мёд"));
    ASSERT_FALSE(honey.hits.empty());
    for (const okved::SearchHit &hit : honey.hits)
        EXPECT_EQ(hit.foundIn, okved::FoundIn::CounterpartNote) << hit.line;
    const std::vector<std::string> clothing = codes("одежда");
    ASSERT_FALSE(clothing.empty());
    EXPECT_EQ(clothing.front(), "18");
    EXPECT_EQ(std::find(clothing.begin(), clothing.end(), "17.4"), clothing.end());
    for (const std::string &code : codes("52 обувь"))
        EXPECT_TRUE(code.starts_with("52")) << code;
    EXPECT_EQ(codes("52 обувь").size(), 3u); // 52.43, 52.43.1, 52.71
}

// A note's item counts only where the query's words stand close together in it.
TEST(NoteItems, HoldTheWordsTogetherOrNot)
{
    const std::string text = "a b c d e f g h i j";
    const auto at = [](std::initializer_list<std::size_t> offsets) {
        std::vector<okved::NameSpan> spans;
        for (const std::size_t offset : offsets)
            spans.push_back(okved::NameSpan{offset, 1});
        return spans;
    };
    EXPECT_TRUE(okved::holdsTogether(text, at({0, 2}), 2));      // "a b"
    EXPECT_TRUE(okved::holdsTogether(text, at({0, 8}), 2));      // "a … e": three between
    EXPECT_FALSE(okved::holdsTogether(text, at({0, 10}), 2));    // "a … f": four between
    EXPECT_TRUE(okved::holdsTogether(text, at({0, 12, 14}), 2)); // "g h", though "a" is far
    EXPECT_FALSE(okved::holdsTogether(text, at({0}), 2));        // one word of two
    EXPECT_TRUE(okved::holdsTogether(text, at({18}), 1));
}

// The notes of OK 029-2014 as a source, below the names that hold every word.
TEST(BuiltInSearch, FindsWhatTheNotesSay)
{
    const okved::Edition &edition = okved::Edition::ok2014();
    const auto first = [&](const char *query) {
        const okved::SearchResult found = edition.search().find(cp1251(query), 3);
        EXPECT_FALSE(found.hits.empty()) << query;
        return found.hits.empty() ? okved::SearchHit{} : found.hits.front();
    };
    const auto codeOf = [&](const okved::SearchHit &hit) {
        return std::string(okved::codeOf(edition.table().line(hit.line)));
    };
    // An item a note leaves to 95.11 ("… проекторов, см. 95.11") leads there; no name holds it.
    const okved::SearchHit projectors = first("ремонт компьютерных проекторов");
    EXPECT_EQ(codeOf(projectors), "95.11");
    EXPECT_EQ(projectors.foundIn, okved::FoundIn::Note);
    // A code whose note holds the words is found with the narrower one that repeats its name,
    // which a business registers, in its place and itself right after; no name holds the words.
    for (const auto &[query, narrower, group] :
         {std::tuple{"розничная торговля тканями", "47.51.1", "47.51"},
          std::tuple{"производство палаток", "13.92.1", "13.92"}}) {
        const std::vector<okved::SearchHit> hits = edition.search().find(cp1251(query), 2).hits;
        ASSERT_EQ(hits.size(), 2u) << query;
        EXPECT_EQ(codeOf(hits[0]), narrower) << query;
        EXPECT_EQ(codeOf(hits[1]), group) << query;
    }
    // A carrier by the means the query says comes before a note's item naming the means in
    // passing (50.10: "перевозку пассажиров на паромах, водных такси").
    EXPECT_EQ(codeOf(first("перевозка пассажиров на такси")), "49.32");
    // An item of another activity is not what the note's code does for the query: "производство
    // самолетов для перевозки грузов или пассажиров" (30.30) is no carrying of passengers.
    EXPECT_NE(codeOf(first("перевожу пассажиров на самолёте")), "30.30");
    // A name holding every word comes first, found in the name.
    const okved::SearchHit named = first("производство пылесосов");
    EXPECT_EQ(codeOf(named), "27.51.3");
    EXPECT_EQ(named.foundIn, okved::FoundIn::Name);
    // A smaller limit gives the first hits of a greater one, the notes' lines among them, each
    // with the same words marked (the last query's noted line is also found by name, far down).
    for (const char *query : {"ремонт компьютерных проекторов", "производство вина",
                              "сборка компьютеров", "на'прода,п"}) {
        const std::vector<okved::SearchHit> all = edition.search().find(cp1251(query)).hits;
        for (std::size_t limit = 1; limit <= 8; ++limit) {
            const std::vector<okved::SearchHit> few =
                edition.search().find(cp1251(query), limit).hits;
            ASSERT_EQ(few.size(), std::min(limit, all.size())) << query;
            for (std::size_t i = 0; i < few.size(); ++i) {
                EXPECT_EQ(few[i].line, all[i].line) << query << ", limit " << limit;
                EXPECT_EQ(few[i].matchedWords, all[i].matchedWords) << query << ", limit " << limit;
            }
        }
    }
    // OK 029-2001 has no notes.
    EXPECT_NE(okved::Edition::ok2001()
                  .search()
                  .find(cp1251("ремонт компьютерных проекторов"))
                  .hits.front()
                  .foundIn,
              okved::FoundIn::Note);
}

// OK 029-2001 has no notes: its search reads those of the 2014 codes its key rows lead to, and
// tells each hit so found as found in a counterpart's note, never in a note of its own.
TEST(BuiltInSearch, FindsThroughTheNotesOfTheCounterparts)
{
    const okved::Edition &edition = okved::Edition::ok2001();
    const auto found = [&](const char *query) { return edition.search().find(cp1251(query), 3); };
    const okved::SearchResult taxi = found("перевозка пассажиров на такси");
    ASSERT_FALSE(taxi.hits.empty());
    EXPECT_EQ(okved::codeOf(edition.table().line(taxi.hits.front().line)), "60.22");
    const okved::SearchResult projectors = found("ремонт компьютерных проекторов");
    ASSERT_FALSE(projectors.hits.empty());
    EXPECT_EQ(okved::codeOf(edition.table().line(projectors.hits.front().line)), "72.50");
    EXPECT_EQ(projectors.hits.front().foundIn, okved::FoundIn::CounterpartNote);
    // A typo the names do not answer is not looked for among the other edition's many words.
    for (const okved::SearchHit &hit : found("ремонт компьютерных праекторов").hits)
        EXPECT_EQ(hit.foundIn, okved::FoundIn::Name);

    // An item goes to the narrowest code the key leads from, and a division's note to none.
    const std::optional<okved::CounterpartNotes> counterparts = okved::counterpartNotesOf(edition);
    ASSERT_TRUE(counterparts.has_value());
    using Codes = std::vector<std::string_view>;
    EXPECT_EQ(counterparts->codesFor("50.10"), Codes{"61.10.1"}); // not 61.1 nor 61.10
    EXPECT_EQ(counterparts->codesFor("18.14"), Codes{"22.23"});
    EXPECT_EQ(counterparts->codesFor("18"), Codes{});
    EXPECT_FALSE(okved::counterpartNotesOf(okved::Edition::ok2014()).has_value());
}

} // namespace

namespace {

// What a note shown for a hit found in it marks: the words the query meets, in text order.
TEST(BuiltInSearch, MarksTheWordsAQueryMeetsInANote)
{
    const okved::WordSearch &search = okved::Edition::ok2014().search();
    const std::string item = cp1251("- ремонт шлемов для виртуальных игр, компьютерных проекторов");
    const std::vector<okved::NameSpan> met =
        search.wordsMetIn(cp1251("ремонт компьютерных проекторов"), item);
    const std::vector<okved::NameSpan> expected{{2, 6}, {37, 12}, {50, 10}};
    EXPECT_EQ(met, expected);
    EXPECT_TRUE(search.wordsMetIn(cp1251("95.11"), item).empty());
    EXPECT_TRUE(search.wordsMetIn(cp1251("  "), item).empty());
}

} // namespace

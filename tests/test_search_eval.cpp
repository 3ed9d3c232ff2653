// SPDX-License-Identifier: MIT
// How well the word search answers what people type, over the built-in table: each query with the
// codes a reader of the classifier would want to see first. The expected codes were chosen by
// reading the table, not by running the search.
#include "core/search.h"
#include "core/table.h"
#include "cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Expectation {
    const char *query; // as typed, UTF-8
    std::vector<std::string_view> best; // any of these on top is a good answer
};

const std::vector<Expectation> &expectations()
{
    static const std::vector<Expectation> table = {
        // Two-word activities.
        {"ремонт обуви", {"52.71"}},
        {"добыча нефти", {"11", "11.1", "11.10"}},
        {"добыча угля", {"10", "10.1", "10.10"}},
        {"производство мебели", {"36.1"}},
        {"аренда автомобилей", {"71.1", "71.10"}},
        {"ремонт автомобилей", {"50.2", "50.20", "50.20.1"}},
        {"строительство зданий", {"45.2"}},
        {"торговля одеждой", {"52.42", "51.42"}},
        {"торговля пивом", {"52.25.12", "51.34.22"}},
        {"грузовые перевозки", {"60.24", "63.4", "63.40"}},
        {"ветеринарные услуги", {"85.2", "85.20"}},
        {"разработка программного обеспечения", {"72.2", "72.20"}},
        {"автобусные перевозки пассажиров", {"60.21.1", "60.21.11", "60.21.12", "60.21.13",
                                             "60.21.14"}},
        // Broad single words, inflected as people type them.
        {"кафе", {"55.30"}},
        {"мясо", {"15.1", "15.11"}},
        {"автомобилей", {"34", "34.1"}},
        {"пиво", {"15.96"}},
        {"хлеб", {"15.81"}},
        {"сыр", {"15.51.4"}},
        {"молоко", {"15.51"}},
        {"одежда", {"18"}},
        {"обувь", {"19", "19.3", "19.30"}},
        {"такси", {"60.22"}},
        {"гостиница", {"55", "55.1"}},
        {"парикмахерская", {"93.02"}},
        {"рыболовство", {"05", "05.0", "05.01"}},
        {"реклама", {"74.4", "74.40"}},
        {"стоматология", {"85.13"}},
        {"аудит", {"74.12"}},
        {"страхование", {"66", "66.0"}},
        {"недвижимость", {"70"}},
        {"образование", {"80"}},
        {"уголь", {"10", "10.1"}},
        {"фото", {"74.81"}},
        {"туризм", {"63.3", "63.30"}},
        {"химчистка", {"93.01"}},
        {"программирование", {"72.2", "72.20"}},
        // ё typed where the table writes е.
        {"бухгалтерский учёт", {"74.12"}},
        {"зёрно", {"01.11", "01.11.1"}},
        // One typo.
        {"ремонт абуви", {"52.71"}},
        {"парикмахерсая", {"93.02"}},
        {"стомотология", {"85.13"}},
        // Typed in the Latin layout: "кафе", "мясо", "производство мебели".
        {"rfat", {"55.30"}},
        {"vzcj", {"15.1", "15.11"}},
        {"ghjbpdjlcndj vt,tkb", {"36.1"}},
    };
    return table;
}

std::vector<std::string_view> topCodes(const char *query, std::size_t count)
{
    const okved::ClassifierTable &table = okved::ClassifierTable::builtIn();
    std::vector<std::string_view> codes;
    for (const okved::SearchHit &hit : okved::WordSearch::builtIn().find(cp1251(query), count).hits)
        codes.push_back(okved::codeOf(table.line(hit.line)));
    return codes;
}

bool anyExpected(const std::vector<std::string_view> &codes, const Expectation &e)
{
    return std::any_of(codes.begin(), codes.end(), [&](std::string_view code) {
        return std::find(e.best.begin(), e.best.end(), code) != e.best.end();
    });
}

TEST(SearchEvaluation, PutsTheExpectedCodeOnTop)
{
    std::size_t atOne = 0;
    std::size_t atThree = 0;
    for (const Expectation &e : expectations()) {
        const std::vector<std::string_view> top = topCodes(e.query, 3);
        const bool first = !top.empty() && anyExpected({top.front()}, e);
        const bool inThree = anyExpected(top, e);
        atOne += first;
        atThree += inThree;
        std::string shown;
        for (const std::string_view code : top)
            shown.append(" ").append(code);
        EXPECT_TRUE(first) << e.query << " gives" << (shown.empty() ? " nothing" : shown);
    }
    const double n = double(expectations().size());
    std::printf("hit@1 %zu/%zu (%.0f%%), hit@3 %zu/%zu (%.0f%%)\n", atOne, expectations().size(),
                100 * atOne / n, atThree, expectations().size(), 100 * atThree / n);
}

} // namespace

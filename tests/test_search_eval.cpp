// SPDX-License-Identifier: MIT
// How well the word search answers what people type, over both editions' tables: each query with
// the codes a reader of the classifier would want to see first, per edition. The expected codes
// were chosen by reading the tables, not by running the search (a few 2014 ones mended on reading
// the names again: "кафе" is in 56.10.1, not 56.10; cheese is 10.51.3; pets are 52.48.33 in 2001);
// the everyday wording was written as people describe their business, before the thesaurus had
// entries for it.
#include "core/edition.h"
#include "core/search.h"
#include "core/table.h"
#include "core/thesaurus.h"
#include "core/wordfold.h"
#include "cp1251.h"
#include "tsv_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum class Reach { Top, TopThree, None };

// The classifier's own wording; everyday wording; everyday wording held out of the thesaurus
// (written after its first entries, and never added to it as terms); typos and the wrong layout.
enum class Group { Names, Everyday, HeldOut, Mistyped };
constexpr const char *kGroupNames[] = {"the names' wording", "everyday wording",
                                       "everyday wording held out", "mistyped"};
constexpr std::size_t kGroups = std::size(kGroupNames);

struct Expectation {
    const char *query; // as typed, UTF-8
    Group group;
    std::vector<std::string_view> best2001; // any of these on top is a good answer; none: no place
    std::vector<std::string_view> best2014;
    // How far up the search brings the 2001 answer at least; below Top, the reason is beside the
    // row, and for None what it gives instead.
    Reach reach2001 = Reach::Top;
    std::vector<std::string_view> givesInstead2001 = {};
};

// The table as the search first met it: these answers must not fall.
const std::vector<Expectation> &keptExpectations()
{
    using enum Group;
    static const std::vector<Expectation> table = {
        // Two-word activities.
        {"ремонт обуви", Names, {"52.71"}, {"95.23"}},
        {"добыча нефти", Names, {"11", "11.10"}, {"06", "06.10", "06.10.1"}},
        // "Добыча каменного угля" (10.10.1) explains the query all but one word.
        {"добыча угля", Names, {"10", "10.10"}, {"05", "05.10"}, Reach::TopThree},
        {"производство мебели", Names, {"36.1"}, {"31.0"}},
        {"аренда автомобилей", Names, {"71.10"}, {"77.1", "77.11"}},
        {"ремонт автомобилей", Names, {"50.20", "50.20.1"}, {"45.20", "45.20.1"}},
        {"строительство зданий", Names, {"45.2"}, {"41", "41.20"}},
        {"торговля одеждой", Names, {"52.42", "51.42"}, {"47.71", "46.42"}},
        {"торговля пивом", Names, {"52.25.12", "51.34.22"}, {"47.25.12", "46.34.23"}},
        {"грузовые перевозки", Names, {"60.24", "63.40"}, {"49.4", "49.41"}},
        {"ветеринарные услуги", Names, {"85.20"}, {"75.00"}},
        {"разработка программного обеспечения", Names, {"72.20"}, {"62.01"}},
        {"автобусные перевозки пассажиров",
         Names,
         {"60.21.1", "60.21.11", "60.21.12", "60.21.13", "60.21.14"},
         {"49.31.21", "49.39.11", "49.39"}},
        // Broad single words, inflected as people type them.
        {"кафе", Names, {"55.30"}, {"56.10", "56.10.1"}},
        {"мясо", Names, {"15.1", "15.11"}, {"10.1", "10.11"}},
        {"автомобилей", Names, {"34", "34.10"}, {"29", "29.10"}},
        {"пиво", Names, {"15.96"}, {"11.05"}},
        // Retail 52.24 holds "хлебом" and "хлебобулочными", in a shorter name.
        {"хлеб", Names, {"15.81"}, {"10.7", "10.71"}, Reach::TopThree},
        {"сыр", Names, {"15.51.4"}, {"10.51.3"}},
        {"чай", Names, {"15.86"}, {"10.83"}},
        {"молоко", Names, {"15.51"}, {"10.51", "10.51.1"}},
        {"одежда", Names, {"18"}, {"14"}},
        {"обувь", Names, {"19", "19.30"}, {"15.20"}},
        {"такси", Names, {"60.22"}, {"49.32"}},
        {"гостиница", Names, {"55", "55.1"}, {"55.10"}},
        {"парикмахерская", Names, {"93.02"}, {"96.02", "96.02.1"}},
        {"рыболовство", Names, {"05.0", "05.01"}, {"03.1", "03.11"}},
        {"реклама", Names, {"74.40"}, {"73.1", "73.11"}},
        {"стоматология", Names, {"85.13"}, {"86.23"}},
        // Broader 74.1 holds "аудита" too; 74.12.2 says "Аудиторская", another stem.
        {"аудит", Names, {"74.12"}, {"69.20", "69.20.1"}, Reach::TopThree},
        {"страхование", Names, {"66.0"}, {"65", "65.1"}},
        {"недвижимость", Names, {"70"}, {"68"}},
        {"образование", Names, {"80"}, {"85"}},
        {"уголь", Names, {"10", "10.10"}, {"05", "05.10"}},
        // The names say "фотографии", too long for the short stem to begin; the thesaurus knows it.
        {"фото", Names, {"74.81"}, {"74.20"}},
        // The names say "туристических"; the thesaurus knows the word.
        {"туризм", Names, {"63.30"}, {"79", "79.1", "79.11"}},
        // The name spells it out, "химическая чистка"; the thesaurus knows the short word.
        {"химчистка", Names, {"93.01"}, {"96.01"}},
        // The names say "программного обеспечения": found by the long shared beginning.
        {"программирование", Names, {"72.20"}, {"62.0", "62.01"}},
        // ё typed where the table writes е.
        // Broader 74.1 ("права, бухгалтерского учета и аудита") holds both words.
        {"бухгалтерский учёт", Names, {"74.12", "74.12.1"}, {"69.20", "69.20.2"}, Reach::TopThree},
        // Wholesale 51.21 holds "зерном", a form of the word; 01.11 only begins with it.
        {"зёрно", Names, {"01.11", "01.11.1"}, {"01.11", "01.11.1"}, Reach::TopThree},
        // One typo.
        {"ремонт абуви", Mistyped, {"52.71"}, {"95.23"}},
        {"парикмахерсая", Mistyped, {"93.02"}, {"96.02", "96.02.1"}},
        {"стомотология", Mistyped, {"85.13"}, {"86.23"}},
        // Typed in the Latin layout: "кафе", "мясо", "производство мебели".
        {"rfat", Mistyped, {"55.30"}, {"56.10", "56.10.1"}},
        {"vzcj", Mistyped, {"15.1", "15.11"}, {"10.1", "10.11"}},
        {"ghjbpdjlcndj vt,tkb", Mistyped, {"36.1"}, {"31.0"}},

    };
    return table;
}

// Queries added with the thesaurus, written before its entries; reported, not held to a reach.
const std::vector<Expectation> &addedExpectations()
{
    using enum Group;
    static const std::vector<Expectation> table = {
        // More of the names' wording.
        {"производство хлеба", Names, {"15.81"}, {"10.7", "10.71"}},
        {"оптовая торговля мебелью", Names, {"51.47.11", "51.47.1"}, {"46.47.1", "46.47"}},
        {"розничная торговля обувью", Names, {"52.43.1", "52.43"}, {"47.72.1", "47.72"}},
        {"производство штукатурных работ", Names, {"45.41"}, {"43.31"}},
        {"деятельность такси", Names, {"60.22"}, {"49.32"}},
        {"издание газет", Names, {"22.12"}, {"58.13"}},
        {"разведение свиней", Names, {"01.23"}, {"01.46"}},
        {"выращивание зерновых культур", Names, {"01.11.1"}, {"01.11.1"}},
        {"деятельность баров", Names, {"55.40"}, {"56.30"}},
        {"управление недвижимым имуществом", Names, {"70.32"}, {"68.32"}},
        {"производство пластмассовых изделий", Names, {"25.2"}, {"22.2", "22.29"}},

        // Everyday wording, as people say what they do.
        {"автомойка", Everyday, {"50.20.3"}, {"45.20.3"}},
        {"шиномонтаж", Everyday, {"50.20.1", "50.20.3"}, {"45.20.1", "45.20.3"}},
        {"автосервис", Everyday, {"50.20", "50.20.1"}, {"45.20", "45.20.1"}},
        {"продаю запчасти для машин", Everyday, {"50.30.2", "50.30"}, {"45.32", "45.3"}},
        {"автозаправка", Everyday, {"50.50"}, {"47.30.1"}},
        {"грузоперевозки", Everyday, {"60.24"}, {"49.41"}},
        {"курьерская доставка", Everyday, {"64.12"}, {"53.20"}},
        {"склад", Everyday, {"63.12"}, {"52.10"}},
        {"кофейня", Everyday, {"55.30"}, {"56.10"}},
        {"столовая", Everyday, {"55.51"}, {"56.29"}},
        {"кейтеринг", Everyday, {}, {"56.21"}},
        {"хостел", Everyday, {"55.23", "55.23.5"}, {"55.20", "55.90"}},
        {"салон красоты", Everyday, {"93.02"}, {"96.02"}},
        {"маникюр", Everyday, {"93.02"}, {"96.02"}},
        {"фитнес клуб", Everyday, {"93.04"}, {"93.13"}},
        {"сауна", Everyday, {"93.04"}, {"96.04"}},
        {"ателье по пошиву одежды", Everyday, {"18.2", "18.22"}, {"14.1", "14.13"}},
        {"ремонт телефонов", Everyday, {"52.72", "32.20.9"}, {"95.12"}},
        {"ремонт квартир", Everyday, {"45.4"}, {"43.3", "43.39"}},
        {"сантехник", Everyday, {"45.33"}, {"43.22"}},
        {"электрик", Everyday, {"45.31"}, {"43.21"}},
        {"строим дома", Everyday, {"45.21", "45.21.1"}, {"41.20"}},
        {"делаем сайты", Everyday, {"72.20"}, {"62.01"}},
        {"хостинг", Everyday, {"72.40", "72.30"}, {"63.11"}},
        {"интернет магазин", Everyday, {"52.61.2"}, {"47.91"}},
        {"продуктовый магазин", Everyday, {"52.11"}, {"47.11"}},
        {"магазин одежды", Everyday, {"52.42"}, {"47.71"}},
        {"аптека", Everyday, {"52.31"}, {"47.73"}},
        {"зоомагазин", Everyday, {"52.48.33"}, {"47.76.2"}},
        {"цветочный магазин", Everyday, {"52.48.32"}, {"47.76.1"}},
        {"зубной врач", Everyday, {"85.13"}, {"86.23"}},
        {"детский сад", Everyday, {"80.10.1"}, {"85.11"}},
        {"репетитор", Everyday, {"80.42"}, {"85.41"}},
        {"автошкола", Everyday, {"80.41"}, {"85.42.1"}},
        {"бухгалтерские услуги", Everyday, {"74.12", "74.12.1"}, {"69.20", "69.20.2"}},
        {"юрист", Everyday, {"74.11"}, {"69.10"}},
        {"нотариус", Everyday, {"74.11"}, {"69.10"}},
        {"агентство недвижимости", Everyday, {"70.31", "70.31.1"}, {"68.31"}},
        {"сдаю квартиры", Everyday, {"70.20.1"}, {"68.20.1"}},
        {"охранное агентство", Everyday, {"74.60"}, {"80.10"}},
        {"уборка помещений", Everyday, {"74.70"}, {"81.21", "81.2"}},
        {"вывоз мусора", Everyday, {"90.00", "90.00.1"}, {"38.11"}},
        {"пекарня", Everyday, {"15.81"}, {"10.71"}},
        {"выращиваем овощи", Everyday, {"01.12", "01.12.1"}, {"01.13"}},
        {"пасека", Everyday, {"01.25.1"}, {"01.49.1"}},
        {"мебельный цех", Everyday, {"36.1", "36.14"}, {"31.0", "31.09"}},
        {"типография", Everyday, {"22.2", "22.22"}, {"18.1", "18.12"}},
        {"фотостудия", Everyday, {"74.81"}, {"74.20"}},
        {"ветклиника", Everyday, {"85.20"}, {"75.00"}},
        {"турагентство", Everyday, {"63.30"}, {"79.11"}},
        {"прокат автомобилей", Everyday, {"71.10"}, {"77.11"}},
        {"аренда офисов", Everyday, {"70.20.2"}, {"68.20.2"}},
        {"кровельные работы", Everyday, {"45.22"}, {"43.91"}},
        {"швейное производство", Everyday, {"18.2", "18.22"}, {"14.1", "14.13"}},
        {"медицинский центр", Everyday, {"85.12", "85.11"}, {"86.2", "86.21", "86.22"}},
        {"частная клиника", Everyday, {"85.12", "85.11"}, {"86.2", "86.21", "86.22"}},
        {"автостоянка", Everyday, {"63.21.24"}, {"52.21.24"}},
        {"услуги няни", Everyday, {"85.32"}, {"88.91"}},
        {"тату салон", Everyday, {"93.05"}, {"96.09"}},
        {"шоурум", Everyday, {"52.42"}, {"47.71"}},
        {"коворкинг", Everyday, {}, {"68.20.2", "82.11"}},

        // Held out: what people write on a form, phrased as they would, and not thesaurus terms.
        {"открываю кофейню у метро", HeldOut, {"55.30"}, {"56.10"}},
        {"ремонтирую обувь и делаю ключи", HeldOut, {"52.71"}, {"95.23"}},
        {"мастерская по ремонту велосипедов", HeldOut, {"52.74"}, {"95.29.6"}},
        {"стригу собак", HeldOut, {"93.05"}, {"96.09"}},
        {"печём торты на заказ", HeldOut, {"15.81", "15.82"}, {"10.71", "10.72"}},
        {"продаю одежду в интернете", HeldOut, {"52.61.2", "52.42"}, {"47.91", "47.71"}},
        {"небольшой магазин у дома", HeldOut, {"52.11"}, {"47.11"}},
        {"пошив штор", HeldOut, {"17.40"}, {"13.92.1", "13.92.2"}},
        {"вожу людей на микроавтобусе", HeldOut, {"60.23"}, {"49.39", "49.39.3"}},
        {"перевозка мебели при переезде", HeldOut, {"60.24"}, {"49.42", "49.41"}},
        {"сдаю гараж в аренду", HeldOut, {"70.20.2"}, {"68.20.2"}},
        {"веду бухгалтерию для ип", HeldOut, {"74.12.1", "74.12"}, {"69.20.2", "69.20"}},
        {"консультирую по налогам", HeldOut, {"74.11", "74.12"}, {"69.20.3"}},
        {"чиню стиральные машины", HeldOut, {"52.72.2", "52.72"}, {"95.22"}},
        {"мою окна в офисах", HeldOut, {"74.70", "74.70.1"}, {"81.22", "81.21"}},
        {"вывожу строительный мусор", HeldOut, {"90.00", "90.00.1"}, {"38.11"}},
        {"детская стоматология", HeldOut, {"85.13"}, {"86.23"}},
        {"массажный кабинет", HeldOut, {"93.04"}, {"86.90.3", "96.04"}},
        {"школа программирования для детей", HeldOut, {"80.42"}, {"85.41", "85.41.9"}},
        {"студия йоги", HeldOut, {"93.04"}, {"93.13", "85.41.1"}},
        {"выращиваю клубнику", HeldOut, {"01.13.21", "01.13.2"}, {"01.25.1", "01.25"}},
        {"держу кур несушек", HeldOut, {"01.24"}, {"01.47"}},
        {"ловлю рыбу на продажу", HeldOut, {"05.01", "05.01.2"}, {"03.1", "03.12"}},
        {"делаю мебель из дерева", HeldOut, {"36.1", "36.14"}, {"31.0", "31.09"}},
        {"варю мыло", HeldOut, {"24.51.3", "24.51"}, {"20.41.3", "20.41"}},
        {"изготовление памятников", HeldOut, {"26.70.2"}, {"23.70.2"}},
        {"установка видеонаблюдения", HeldOut, {"45.31", "74.60"}, {"43.21", "80.20"}},
        {"газель с водителем", HeldOut, {"60.24.3"}, {"49.41.3"}},
        {"ремонт авто", HeldOut, {"50.20", "50.20.1"}, {"45.20", "45.20.1"}},
        {"продажа шин", HeldOut, {"50.30.2", "50.30"}, {"45.32", "45.3"}},
        {"стирка ковров", HeldOut, {"93.01"}, {"96.01"}},
        {"семейный детский сад на дому", HeldOut, {"80.10.1"}, {"85.11"}},
        {"курсы вождения", HeldOut, {"80.41"}, {"85.42.1"}},
        {"юридическая консультация", HeldOut, {"74.11"}, {"69.10"}},
        {"изготовление вывесок", HeldOut, {"74.40"}, {"73.11"}},
        {"продаю мёд со своей пасеки", HeldOut, {"01.25.1"}, {"01.49.1"}},
        {"сдача квартир посуточно", HeldOut, {"70.20.1", "55.23.3"}, {"68.20.1", "55.20"}},
        {"ремонт ноутбуков на дому", HeldOut, {"72.50"}, {"95.11"}},
        {"делаю сайты на заказ", HeldOut, {"72.20"}, {"62.01"}},
        {"магазин автозапчастей", HeldOut, {"50.30.2", "50.30"}, {"45.32", "45.3"}},
        // Written last, with the search as it stood, their codes read from both tables, and no
        // entry or rule added for them.
        {"продаю букеты и комнатные растения", HeldOut, {"52.48.32"}, {"47.76.1", "47.76"}},
        {"выпекаю хлеб и булочки", HeldOut, {"15.81"}, {"10.71.1", "10.71"}},
        {"делаю косметический ремонт в квартирах", HeldOut, {"45.4", "45.45"}, {"43.3", "43.39"}},
        {"лечу кошек и собак", HeldOut, {"85.20"}, {"75.00"}},
        {"перепродаю подержанные машины",
         HeldOut,
         {"50.10.2", "50.10"},
         {"45.11.2", "45.11.3", "45.11", "45.1"}},
        {"подвожу пассажиров на своей машине за деньги", HeldOut, {"60.22"}, {"49.32"}},
        {"охраняю склады и магазины", HeldOut, {"74.60"}, {"80.10"}},
        {"мини-гостиница у моря", HeldOut, {"55.1", "55.11", "55.12"}, {"55.10"}},
        {"оптом продаю кирпич и цемент", HeldOut, {"51.53.2", "51.53"}, {"46.73.6", "46.73"}},
        {"убираю подъезды жилых домов", HeldOut, {"74.70.1", "74.70"}, {"81.21", "81.22", "81.2"}},
        {"фотографирую свадьбы", HeldOut, {"74.81"}, {"74.20"}},
        {"сварка металлоконструкций на заказ", HeldOut, {"28.11", "28.52"}, {"25.11", "25.62"}},
        {"держу маленькое кафе с пиццей", HeldOut, {"55.30"}, {"56.10"}},
    };
    return table;
}

// An edition as evaluated: its table, its search, and which expectations are its own.
struct Searched {
    const char *name;
    const okved::ClassifierTable &table;
    const okved::WordSearch &search;
    std::vector<std::string_view> Expectation::*best;
};

const Searched &edition2001()
{
    static const Searched e{"2001", okved::Edition::ok2001().table(),
                            okved::Edition::ok2001().search(), &Expectation::best2001};
    return e;
}

// The search each edition carries: the 2014 one reads the thesaurus's 2014 part.
const Searched &edition2014()
{
    static const Searched e{"2014", okved::Edition::ok2014().table(),
                            okved::Edition::ok2014().search(), &Expectation::best2014};
    return e;
}

std::vector<std::string_view> topCodes(const Searched &edition, const std::string &query,
                                       std::size_t count)
{
    std::vector<std::string_view> codes;
    for (const okved::SearchHit &hit : edition.search.find(query, count).hits)
        codes.push_back(okved::codeOf(edition.table.line(hit.line)));
    return codes;
}

// The narrower code right below `code` when it bears the same name ("24.3", "24.30"): the one a
// business registers, and so the one an expectation names; empty when there is none.
std::string_view narrowerOfTheSameName(const okved::ClassifierTable &table, std::string_view code)
{
    const std::vector<std::string_view> &lines = table.lines();
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (okved::codeOf(lines[i]) != code)
            continue;
        const std::string_view next = okved::codeOf(lines[i + 1]);
        const bool same = okved::foldedText(okved::nameOf(lines[i]))
            == okved::foldedText(okved::nameOf(lines[i + 1]));
        return next.size() > code.size() && next.starts_with(code) && same ? next
                                                                           : std::string_view{};
    }
    return {};
}

// Every code expected is one of the table's, and none is a code whose name a narrower one repeats.
template <typename Codes>
void expectCodesOf(const okved::ClassifierTable &table, const Codes &codes, const char *edition,
                   const std::string &what)
{
    const auto &lines = table.lines();
    for (const auto &code : codes) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](std::string_view line) { return okved::codeOf(line) == code; }))
            << what << ": " << edition << " has no code " << code;
        const std::string_view narrower = narrowerOfTheSameName(table, code);
        EXPECT_TRUE(narrower.empty()) << what << ": " << edition << " " << code
                                      << " bears the name of the narrower " << narrower;
    }
}

bool anyOf(const std::vector<std::string_view> &codes, const std::vector<std::string_view> &best)
{
    return std::any_of(codes.begin(), codes.end(), [&](std::string_view code) {
        return std::find(best.begin(), best.end(), code) != best.end();
    });
}

std::string shown(const std::vector<std::string_view> &codes)
{
    std::string text;
    for (const std::string_view code : codes)
        text.append(" ").append(code);
    return text.empty() ? " nothing" : text;
}

struct Score {
    std::size_t asked = 0;
    std::size_t atOne = 0;
    std::size_t atThree = 0;
};

// hit@1 and hit@3 per group over one edition, printed; the misses at 1 are listed.
std::array<Score, kGroups> evaluate(const Searched &edition)
{
    std::array<Score, kGroups> scores{};
    std::vector<Expectation> all = keptExpectations();
    all.insert(all.end(), addedExpectations().begin(), addedExpectations().end());
    for (const Expectation &e : all) {
        const std::vector<std::string_view> &best = e.*edition.best;
        if (best.empty())
            continue;
        const std::vector<std::string_view> top = topCodes(edition, cp1251(e.query), 3);
        Score &score = scores[static_cast<std::size_t>(e.group)];
        const bool first = !top.empty() && anyOf({top.front()}, best);
        ++score.asked;
        score.atOne += first;
        score.atThree += anyOf(top, best);
        if (!first)
            std::printf("%s miss at 1: %s gives%s\n", edition.name, e.query, shown(top).c_str());
    }
    for (std::size_t g = 0; g < scores.size(); ++g) {
        const Score &s = scores[g];
        std::printf("%s, %s: hit@1 %zu/%zu (%.0f%%), hit@3 %zu/%zu (%.0f%%)\n", edition.name,
                    kGroupNames[g], s.atOne, s.asked, 100.0 * s.atOne / double(s.asked), s.atThree,
                    s.asked, 100.0 * s.atThree / double(s.asked));
    }
    return scores;
}

TEST(SearchEvaluation, KeepsTheAnswersItHadOverTheFirstEdition)
{
    for (const Expectation &e : keptExpectations()) {
        const std::vector<std::string_view> top = topCodes(edition2001(), cp1251(e.query), 3);
        if (e.reach2001 == Reach::Top)
            EXPECT_TRUE(!top.empty() && anyOf({top.front()}, e.best2001))
                << e.query << " gives" << shown(top);
        else if (e.reach2001 == Reach::TopThree)
            EXPECT_TRUE(anyOf(top, e.best2001)) << e.query << " gives" << shown(top);
        else
            EXPECT_EQ(top, e.givesInstead2001) << e.query << " gives" << shown(top);
    }
}

TEST(SearchEvaluation, ExpectsCodesOfTheTables)
{
    std::vector<Expectation> all = keptExpectations();
    all.insert(all.end(), addedExpectations().begin(), addedExpectations().end());
    for (const Expectation &e : all) {
        for (const Searched *edition : {&edition2001(), &edition2014()})
            expectCodesOf(edition->table, e.*edition->best, edition->name, e.query);
    }
}

TEST(SearchEvaluation, ReportsHitsPerGroupInEachEdition)
{
    for (const Searched *edition : {&edition2001(), &edition2014()}) {
        const std::array<Score, kGroups> scores = evaluate(*edition);
        std::size_t asked = 0;
        for (const Score &s : scores)
            asked += s.asked;
        EXPECT_GE(asked, 100u) << edition->name;
        const std::size_t everyday = scores[static_cast<std::size_t>(Group::Everyday)].asked
            + scores[static_cast<std::size_t>(Group::HeldOut)].asked;
        EXPECT_GE(everyday * 3, asked)
            << edition->name << ": a third of the queries are everyday wording";
    }
}

} // namespace

namespace {

// Every term of every thesaurus entry finds one of the entry's codes first, in each edition the
// entry names codes for; and every code named is a code of that edition.
TEST(Thesaurus, EveryTermLeadsToItsCodeInEachEdition)
{
    std::size_t checked = 0;
    for (const okved::ThesaurusEntry &entry : okved::builtInThesaurus()) {
        for (const Searched *edition : {&edition2001(), &edition2014()}) {
            const std::vector<std::string> *codes = entry.codesIn(edition->name);
            if (!codes)
                continue;
            std::vector<std::string_view> best(codes->begin(), codes->end());
            expectCodesOf(edition->table, best, edition->name,
                          okved::cp1251ToUtf8(entry.terms.front()));
            for (const std::string &term : entry.terms) {
                const std::vector<std::string_view> top = topCodes(*edition, term, 1);
                EXPECT_TRUE(anyOf(top, best)) << edition->name << ": " << okved::cp1251ToUtf8(term)
                                              << " gives" << shown(top) << ", not" << shown(best);
                ++checked;
            }
        }
    }
    std::printf("thesaurus: %zu entries, %zu terms checked over both editions\n",
                okved::builtInThesaurus().size(), checked);
}

// Carrying goods or people is one activity in every way it goes: the way said after "на" or "по"
// decides among the kinds of transport, and by road when none is said.
TEST(Thesaurus, ReadsCarriageWithTheWayItGoes)
{
    struct Carriage {
        const char *query;
        std::vector<std::string_view> best2001;
        std::vector<std::string_view> best2014;
    };
    const Carriage table[] = {
        {"вожу грузы", {"60.24"}, {"49.41"}},
        {"перевожу грузы на барже", {"61.20.2"}, {"50.40", "50.40.1"}},
        {"перевожу грузы на поезде", {"60.10.12", "60.10.2"}, {"49.20"}},
        {"возим грузы морем", {"61.10.2"}, {"50.20"}},
        {"перевожу пассажиров на автобусе", {"60.21.1"}, {"49.39", "49.31.21"}},
        {"перевожу пассажиров на самолёте", {"62.10.1"}, {"51.10", "51.10.1"}},
        {"перевожу пассажиров на теплоходе", {"61.20.1"}, {"50.30", "50.30.1"}},
    };
    for (const Carriage &c : table) {
        const std::vector<std::string_view> top2001 = topCodes(edition2001(), cp1251(c.query), 1);
        EXPECT_TRUE(anyOf(top2001, c.best2001))
            << "2001: " << c.query << " gives" << shown(top2001);
        const std::vector<std::string_view> top2014 = topCodes(edition2014(), cp1251(c.query), 1);
        EXPECT_TRUE(anyOf(top2014, c.best2014))
            << "2014: " << c.query << " gives" << shown(top2014);
    }
}

} // namespace

namespace {

// The query sets of tests/data, one row a query: its kind ("noun": one or two nouns, as on a
// registration form; "phrase": a whole phrase as people say what they do, verbs in any person;
// "names": close to the names' own wording), the query as typed, and the codes a reader of each
// edition's table would want first, any of them a good answer. The first held-out set was written
// before the search was tuned for phrases; its misses were read in that tuning, so it has served as
// a development set since. The second held-out set was written before the next round of tuning,
// on other objects, and is never tuned on; the development set is what the tuning looked at. Both
// have since been read while tuning, and serve as development sets too. The third held-out set
// was written by someone who saw neither the search's code nor its answers, on objects the others
// do not hold, before the round of tuning it measures; it is measured, never tuned on. None holds
// a thesaurus term as a whole query.
struct SetQuery {
    std::string kind;
    std::string query; // Windows-1251
    std::vector<std::string> best2001;
    std::vector<std::string> best2014;
};

std::vector<std::string> codesIn(const std::string &field)
{
    std::vector<std::string> codes;
    std::istringstream words(field);
    for (std::string code; words >> code;)
        codes.push_back(code);
    return codes;
}

std::vector<SetQuery> querySet(const char *path)
{
    std::vector<SetQuery> set;
    for (const std::vector<std::string> &row : readTsvRows(path)) {
        if (row.size() != 4)
            throw std::runtime_error(std::string("a row of ") + path + " lacks a field");
        set.push_back(SetQuery{row[0], row[1], codesIn(row[2]), codesIn(row[3])});
    }
    return set;
}

// hit@1 per kind over one edition, printed with the misses at 1.
std::map<std::string, Score> scoreSet(const std::vector<SetQuery> &set, const char *setName,
                                      const Searched &edition)
{
    std::map<std::string, Score> scores;
    const bool is2001 = &edition == &edition2001();
    for (const SetQuery &q : set) {
        const std::vector<std::string> &codes = is2001 ? q.best2001 : q.best2014;
        const std::vector<std::string_view> best(codes.begin(), codes.end());
        const std::vector<std::string_view> top = topCodes(edition, q.query, 3);
        const bool first = !top.empty() && anyOf({top.front()}, best);
        Score &score = scores[q.kind];
        ++score.asked;
        score.atOne += first;
        score.atThree += anyOf(top, best);
        if (!first)
            std::printf("%s %s miss at 1: %s gives%s\n", setName, edition.name,
                        okved::cp1251ToUtf8(q.query).c_str(), shown(top).c_str());
    }
    for (const auto &[kind, s] : scores)
        std::printf("%s %s, %s: hit@1 %zu/%zu (%.0f%%), hit@3 %zu/%zu (%.0f%%)\n", setName,
                    edition.name, kind.c_str(), s.atOne, s.asked, 100.0 * s.atOne / double(s.asked),
                    s.atThree, s.asked, 100.0 * s.atThree / double(s.asked));
    return scores;
}

// Every code a set expects is a code of its edition's table: a mistyped code would count a right
// answer as a miss.
void expectCodesOfTheTables(const std::vector<SetQuery> &set, const char *setName)
{
    for (const SetQuery &q : set) {
        for (const Searched *edition : {&edition2001(), &edition2014()}) {
            const std::vector<std::string> &codes =
                edition == &edition2001() ? q.best2001 : q.best2014;
            EXPECT_FALSE(codes.empty()) << setName << ": " << okved::cp1251ToUtf8(q.query);
            expectCodesOf(edition->table, codes, edition->name,
                          std::string(setName) + ": " + okved::cp1251ToUtf8(q.query));
        }
    }
}

TEST(SearchEvaluation, ReportsTheDevelopmentSet)
{
    const std::vector<SetQuery> set = querySet(OKVED_SEARCH_DEV_SET);
    expectCodesOfTheTables(set, "development");
    for (const Searched *edition : {&edition2001(), &edition2014()})
        scoreSet(set, "development", *edition);
}

// A held-out set is scored per kind and holds enough phrases and nouns to tell a change apart.
void reportHeldOutSet(const char *path, const char *setName)
{
    const std::vector<SetQuery> set = querySet(path);
    expectCodesOfTheTables(set, setName);
    for (const Searched *edition : {&edition2001(), &edition2014()}) {
        const std::map<std::string, Score> scores = scoreSet(set, setName, *edition);
        EXPECT_GE(scores.at("phrase").asked, 60u) << setName;
        EXPECT_GE(scores.at("noun").asked, 40u) << setName;
    }
}

TEST(SearchEvaluation, ReportsTheHeldOutSet)
{
    reportHeldOutSet(OKVED_SEARCH_HELD_OUT_SET, "held out");
}

TEST(SearchEvaluation, ReportsTheSecondHeldOutSet)
{
    reportHeldOutSet(OKVED_SEARCH_SECOND_HELD_OUT_SET, "second held out");
}

TEST(SearchEvaluation, ReportsTheThirdHeldOutSet)
{
    reportHeldOutSet(OKVED_SEARCH_THIRD_HELD_OUT_SET, "third held out");
}

} // namespace

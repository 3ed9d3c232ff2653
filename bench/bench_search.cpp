// SPDX-License-Identifier: MIT
// The word search beside what most classifier pickers do: fold the whole query, fold every name,
// look for the query as a substring. Both run over the same sets of queries, one query per
// iteration in turn; the search's index is built before timing, and its building is measured
// on its own.
#include "core/edition.h"
#include "core/encoding.h"
#include "core/notes.h"
#include "core/search.h"
#include "core/searchcounterparts.h"
#include "core/table.h"
#include "core/thesaurusformat.h"
#include "core/wordfold.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

const okved::ClassifierTable &table()
{
    return okved::ClassifierTable::builtIn();
}

std::vector<std::string> queries(std::initializer_list<std::string_view> utf8)
{
    std::vector<std::string> cp1251;
    for (const std::string_view query : utf8)
        cp1251.push_back(okved::utf8ToCp1251(query));
    return cp1251;
}

const std::vector<std::string> kSingleWords = queries({"обувь", "мясо", "автомобилей", "кафе"});
const std::vector<std::string> kTwoWords =
    queries({"ремонт обуви", "добыча нефти", "аренда автомобилей", "торговля пивом"});
const std::vector<std::string> kTypos = queries({"ремонт абуви", "стомотология", "парикмахерсая"});
const std::vector<std::string> kWrongLayout = queries({"rfat", "ghjbpdjlcndj vt,tkb", "vzcj"});
// Read through the thesaurus, a compound's parts, and generic words that decide nothing.
const std::vector<std::string> kEveryday = queries(
    {"автостоянка", "частная клиника", "ветаптека", "услуги няни", "оптовая торговля мебелью"});
const std::vector<std::string> kNoHit = queries({"фывапролдж", "квазипродукция"});
// Whole phrases: verbs read as activities, words of place and client aside, a term's activity.
const std::vector<std::string> kPhrases =
    queries({"ремонтирую холодильники на дому", "возим детей в школу", "красим автомобили",
             "делаю ремонт квартир под ключ", "аренда экскаватора с водителем"});

void search(benchmark::State &state, const std::vector<std::string> &set,
            const okved::WordSearch &words = okved::WordSearch::builtIn())
{
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(words.find(set[next]).hits.data());
        next = (next + 1) % set.size();
    }
}

// Folds each name afresh for every query, as a filter over the names does, into one reused buffer.
void baseline(benchmark::State &state, const std::vector<std::string> &set,
              const okved::ClassifierTable &names = table())
{
    std::vector<std::string> folded;
    for (const std::string &query : set)
        folded.push_back(okved::foldedText(query));
    // The fold as a plain table of 256 bytes: the cheapest a per-name fold can be.
    std::array<char, 256> fold{};
    for (int byte = 0; byte < 256; ++byte) {
        const char folded = okved::foldedWordByte(static_cast<char>(byte));
        fold[byte] = folded ? folded : static_cast<char>(byte);
    }
    std::string name;
    std::size_t next = 0;
    for (auto _ : state) {
        std::vector<std::size_t> hits;
        for (std::size_t line = 0; line < names.count(); ++line) {
            const std::string_view original = okved::nameOf(names.line(line));
            name.resize(original.size());
            for (std::size_t i = 0; i < original.size(); ++i)
                name[i] = fold[static_cast<unsigned char>(original[i])];
            if (name.find(folded[next]) != std::string::npos)
                hits.push_back(line);
        }
        benchmark::DoNotOptimize(hits.data());
        next = (next + 1) % set.size();
    }
}

void SearchSingleWords(benchmark::State &state)
{
    search(state, kSingleWords);
}
void BaselineSingleWords(benchmark::State &state)
{
    baseline(state, kSingleWords);
}
void SearchTwoWords(benchmark::State &state)
{
    search(state, kTwoWords);
}
void BaselineTwoWords(benchmark::State &state)
{
    baseline(state, kTwoWords);
}
void SearchTypo(benchmark::State &state)
{
    search(state, kTypos);
}
void BaselineTypo(benchmark::State &state)
{
    baseline(state, kTypos);
}
void SearchWrongLayout(benchmark::State &state)
{
    search(state, kWrongLayout);
}
void BaselineWrongLayout(benchmark::State &state)
{
    baseline(state, kWrongLayout);
}
void SearchEveryday(benchmark::State &state)
{
    search(state, kEveryday);
}
void BaselineEveryday(benchmark::State &state)
{
    baseline(state, kEveryday);
}
void SearchNoHit(benchmark::State &state)
{
    search(state, kNoHit);
}
void BaselineNoHit(benchmark::State &state)
{
    baseline(state, kNoHit);
}

void SearchPhrases(benchmark::State &state)
{
    search(state, kPhrases);
}
void BaselinePhrases(benchmark::State &state)
{
    baseline(state, kPhrases);
}

// The second edition, whose search reads the notes' items too.
void SearchPhrases2014(benchmark::State &state)
{
    search(state, kPhrases, okved::Edition::ok2014().search());
}
void BaselinePhrases2014(benchmark::State &state)
{
    baseline(state, kPhrases, okved::Edition::ok2014().table());
}
void SearchTwoWords2014(benchmark::State &state)
{
    search(state, kTwoWords, okved::Edition::ok2014().search());
}
void BaselineTwoWords2014(benchmark::State &state)
{
    baseline(state, kTwoWords, okved::Edition::ok2014().table());
}

void BuildIndex(benchmark::State &state)
{
    for (auto _ : state) {
        okved::WordSearch index(table());
        benchmark::DoNotOptimize(&index);
    }
}

// The second edition's table, with its part of the thesaurus and the items of its notes (read
// from the notes once, before the timing, as the program reads them at their first use).
void BuildIndex2014(benchmark::State &state)
{
    const okved::EditionNotes &notes = *okved::Edition::ok2014().notes();
    benchmark::DoNotOptimize(notes.notes().data());
    for (auto _ : state) {
        okved::WordSearch index(okved::Edition::ok2014().table(), okved::kThesaurusPart2014, notes);
        benchmark::DoNotOptimize(&index);
    }
}

// The first edition's table with the items of the second edition's notes, each for the codes the
// key leads there from: what the first search of 2001 builds (the notes read once, before).
void BuildIndex2001WithCounterpartNotes(benchmark::State &state)
{
    const std::optional<okved::CounterpartNotes> counterparts =
        okved::counterpartNotesOf(okved::Edition::ok2001());
    if (!counterparts) {
        state.SkipWithError("the 2001 edition has no key to notes");
        return;
    }
    for (auto _ : state) {
        okved::WordSearch index(okved::Edition::ok2001().table(), okved::kThesaurusPart2001,
                                *counterparts);
        benchmark::DoNotOptimize(&index);
    }
}

// The same without the notes: what their items add to the building.
void BuildIndex2014WithoutNotes(benchmark::State &state)
{
    for (auto _ : state) {
        okved::WordSearch index(okved::Edition::ok2014().table(), okved::kThesaurusPart2014);
        benchmark::DoNotOptimize(&index);
    }
}

// Reading the notes, which the first search of 2014 does when nothing has read them before: once,
// first of all, before anything else here reads them.
void ReadNotes2014(benchmark::State &state)
{
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const okved::EditionNotes &notes = *okved::Edition::ok2014().notes();
        benchmark::DoNotOptimize(notes.notes().data());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
}

// The same over no thesaurus: what reading the thesaurus adds to the building.
void BuildIndexWithoutThesaurus(benchmark::State &state)
{
    const std::vector<okved::ThesaurusEntry> none;
    for (auto _ : state) {
        okved::WordSearch index(table(), none, okved::kThesaurusPart2001);
        benchmark::DoNotOptimize(&index);
    }
}

} // namespace

BENCHMARK(ReadNotes2014)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(SearchSingleWords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BaselineSingleWords)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchTwoWords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BaselineTwoWords)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchTypo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BaselineTypo)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchWrongLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BaselineWrongLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchEveryday)->Unit(benchmark::kMicrosecond);
BENCHMARK(BaselineEveryday)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchNoHit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BaselineNoHit)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchPhrases)->Unit(benchmark::kMicrosecond);
BENCHMARK(BaselinePhrases)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchPhrases2014)->Unit(benchmark::kMicrosecond);
BENCHMARK(BaselinePhrases2014)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchTwoWords2014)->Unit(benchmark::kMicrosecond);
BENCHMARK(BaselineTwoWords2014)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildIndexWithoutThesaurus)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildIndex2001WithCounterpartNotes)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildIndex2014)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildIndex2014WithoutNotes)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

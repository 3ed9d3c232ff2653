// SPDX-License-Identifier: MIT
// The transitional key's lookups beside the batch decoder's own per-code question (the index's
// first line holding a code), over the same codes: every code of the 2001 edition, then every
// code of the 2014 one; and the answer with names found by the word search, for a few codes.
// Building the key is set beside building the 2014 table's index.
#include "core/codeindex.h"
#include "core/edition.h"
#include "core/table.h"
#include "core/transitionkey.h"

#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

namespace {

using okved::Edition;

std::vector<std::string_view> codesOf(const Edition &edition)
{
    std::vector<std::string_view> codes;
    for (const std::string_view line : edition.table().lines())
        codes.push_back(okved::codeOf(line));
    return codes;
}

// Runs lookup(edition, code) for every code of the edition the benchmark's argument names.
template <class Lookup> void forEveryCode(benchmark::State &state, Lookup lookup)
{
    const Edition &edition = *Edition::byId(static_cast<int>(state.range(0)));
    const std::vector<std::string_view> codes = codesOf(edition);
    for (auto _ : state) {
        for (const std::string_view code : codes)
            benchmark::DoNotOptimize(lookup(edition, code));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(codes.size()));
}

void indexBaseline(benchmark::State &state)
{
    forEveryCode(state, [](const Edition &edition, std::string_view code) {
        return edition.codeIndex().firstLineHolding(code).data();
    });
}

void rowsNaming(benchmark::State &state)
{
    forEveryCode(state, [](const Edition &edition, std::string_view code) {
        return okved::TransitionKey::builtIn().front()->rowsNaming(edition, code).data();
    });
}

// The whole answer, sub-codes included, without the search by name.
void counterparts(benchmark::State &state)
{
    forEveryCode(state, [](const Edition &edition, std::string_view code) {
        return okved::TransitionKey::builtIn().front()->counterparts(edition, code, 0).own.size();
    });
}

// What the tree window's pane and the listing ask of a code the key gives nothing of its own:
// the answer with the other edition's names found for it (15.51.1 and 60.10.2 of 2001, whose
// sub-codes do and do not lead somewhere; 47.59.7 and 47.19.3 of 2014, two of the shops).
void counterpartsFoundByName(benchmark::State &state)
{
    const Edition &edition = *Edition::byId(static_cast<int>(state.range(0)));
    const std::vector<std::string_view> codes = edition.id() == 2001
        ? std::vector<std::string_view>{"15.51.1", "60.10.2"}
        : std::vector<std::string_view>{"47.59.7", "47.19.3"};
    for (auto _ : state) {
        for (const std::string_view code : codes)
            benchmark::DoNotOptimize(okved::TransitionKey::builtIn()
                                         .front()
                                         ->counterparts(edition, code, 3)
                                         .foundByName.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(codes.size()));
}

void buildIndexBaseline(benchmark::State &state)
{
    for (auto _ : state) {
        const okved::CodeIndex index(Edition::ok2014().table());
        benchmark::DoNotOptimize(&index);
    }
}

void buildKey(benchmark::State &state)
{
    const std::span<const okved::KeyRow> rows = okved::TransitionKey::builtIn().front()->rows();
    const std::span<const okved::WithdrawnCode> withdrawn =
        okved::TransitionKey::builtIn().front()->withdrawn();
    for (auto _ : state) {
        const okved::TransitionKey key(Edition::ok2001(), Edition::ok2014(), rows, withdrawn);
        benchmark::DoNotOptimize(&key);
    }
}

BENCHMARK(indexBaseline)->Arg(2001)->Arg(2014)->Unit(benchmark::kMicrosecond);
BENCHMARK(rowsNaming)->Arg(2001)->Arg(2014)->Unit(benchmark::kMicrosecond);
BENCHMARK(counterparts)->Arg(2001)->Arg(2014)->Unit(benchmark::kMicrosecond);
BENCHMARK(counterpartsFoundByName)->Arg(2001)->Arg(2014)->Unit(benchmark::kMicrosecond);
BENCHMARK(buildIndexBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(buildKey)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

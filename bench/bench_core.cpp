// SPDX-License-Identifier: MIT
// The lookup and the tree builder, each beside a baseline that does the bare minimum of the same
// work: for the lookup, one memmem of each space-framed key over the table's text.
#include "core/table.h"
#include "core/treebuilder.h"
#include "core/utils.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const okved::ClassifierTable &table()
{
    return okved::ClassifierTable::builtIn();
}

std::vector<std::string_view> codesAt(std::vector<std::size_t> indexes)
{
    std::vector<std::string_view> codes;
    for (const std::size_t index : indexes)
        codes.push_back(okved::codeOf(table().line(index)));
    return codes;
}

// The second-to-last code, so the scan runs almost the whole table.
std::vector<std::string_view> oneCodeNearTheEnd()
{
    return codesAt({table().count() - 2});
}

// A hundred codes spread evenly over the table.
std::vector<std::string_view> hundredCodes()
{
    std::vector<std::size_t> indexes;
    const std::size_t step = table().count() / 100;
    for (std::size_t i = 1; i <= 100; ++i)
        indexes.push_back(i * step - 1);
    return codesAt(indexes);
}

void decode(benchmark::State &state, const std::vector<std::string_view> &codes)
{
    std::string typed;
    for (const std::string_view code : codes)
        typed.append(code).append(", ");
    std::string result;
    for (auto _ : state) {
        okved::DecodeCodes(typed, table(), result);
        benchmark::DoNotOptimize(result.data());
    }
}

void baseline(benchmark::State &state, const std::vector<std::string_view> &codes)
{
    std::vector<std::string> keys;
    for (const std::string_view code : codes)
        keys.push_back(" " + std::string(code) + " ");
    const std::string_view text = table().text();
    for (auto _ : state) {
        for (const std::string &key : keys)
            benchmark::DoNotOptimize(memmem(text.data(), text.size(), key.data(), key.size()));
    }
}

void DecodeOneCodeNearTheEnd(benchmark::State &state)
{
    decode(state, oneCodeNearTheEnd());
}
void BaselineOneCodeNearTheEnd(benchmark::State &state)
{
    baseline(state, oneCodeNearTheEnd());
}
void DecodeHundredCodes(benchmark::State &state)
{
    decode(state, hundredCodes());
}
void BaselineHundredCodes(benchmark::State &state)
{
    baseline(state, hundredCodes());
}

void BuildTree(benchmark::State &state, okved::TreeOrder order)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(okved::BuildTree(table(), order));
}

void BuildTreeByCode(benchmark::State &state)
{
    BuildTree(state, okved::TreeOrder::ByCode);
}
void BuildTreeByName(benchmark::State &state)
{
    BuildTree(state, okved::TreeOrder::ByName);
}

} // namespace

BENCHMARK(DecodeOneCodeNearTheEnd);
BENCHMARK(BaselineOneCodeNearTheEnd);
BENCHMARK(DecodeHundredCodes);
BENCHMARK(BaselineHundredCodes);
BENCHMARK(BuildTreeByCode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildTreeByName)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

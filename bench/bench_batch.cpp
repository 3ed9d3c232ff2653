// SPDX-License-Identifier: MIT
// Batch decoding, as okved --lines does it, on 100,000 lines of five codes each: the scan
// (DecodeCodes over the table, one scan per code: the floor the index is measured against) and
// the index; both must give the same bytes for every line, or the benchmark refuses to run. Then
// the per-line conversions, through the tables and through an ICU converter opened per call.
#include "core/codeindex.h"
#include "core/encoding.h"
#include "core/table.h"
#include "core/utils.h"

#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const okved::ClassifierTable &table()
{
    return okved::ClassifierTable::builtIn();
}

const okved::CodeIndex &index()
{
    static const okved::CodeIndex built(table());
    return built;
}

// Codes drawn evenly from the whole table, the same ones on every run.
const std::vector<std::string> &lines()
{
    static const std::vector<std::string> made = [] {
        std::vector<std::string> out;
        std::uint32_t state = 2003;
        for (int line = 0; line < 100000; ++line) {
            std::string text;
            for (int code = 0; code < 5; ++code) {
                state = state * 1664525u + 1013904223u;
                if (code > 0)
                    text.append(", ");
                text.append(okved::codeOf(table().line(state % table().count())));
            }
            out.push_back(text);
        }
        return out;
    }();
    return made;
}

template <class Source>
std::vector<std::string> decodeAll(const Source &source)
{
    std::vector<std::string> results;
    std::string result;
    for (const std::string &line : lines()) {
        okved::DecodeCodes(line, source, result);
        results.push_back(result);
    }
    return results;
}

bool indexAgreesWithScan()
{
    static const bool agrees = decodeAll(table()) == decodeAll(index());
    return agrees;
}

template <class Source>
void decodeLines(benchmark::State &state, const Source &source)
{
    if (!indexAgreesWithScan()) {
        state.SkipWithError("the index and the scan give different bytes");
        return;
    }
    std::string result;
    for (auto _ : state) {
        for (const std::string &line : lines()) {
            okved::DecodeCodes(line, source, result);
            benchmark::DoNotOptimize(result.data());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines().size()));
}

void ScanFloor(benchmark::State &state) { decodeLines(state, table()); }
void Index(benchmark::State &state) { decodeLines(state, index()); }

// One line's answer in UTF-8, as okved writes it: the first line of the table is the longest kind
// of answer a code gives.
void ConvertThroughTables(benchmark::State &state)
{
    const std::string typed = lines().front();
    const std::string answer(table().line(2));
    for (auto _ : state) {
        benchmark::DoNotOptimize(okved::utf8ToCp1251(typed));
        benchmark::DoNotOptimize(okved::cp1251ToUtf8(answer));
    }
}

void ConvertThroughAConverterPerCall(benchmark::State &state)
{
    const std::string typed = lines().front();
    const std::string answer(table().line(2));
    for (auto _ : state) {
        UErrorCode status = U_ZERO_ERROR;
        UConverter *converter = ucnv_open("windows-1251", &status);
        ucnv_setSubstChars(converter, "?", 1, &status);
        const icu::UnicodeString text = icu::UnicodeString::fromUTF8(typed);
        std::string out(static_cast<std::size_t>(text.length()), '\0');
        ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()), text.getBuffer(),
                        text.length(), &status);
        ucnv_close(converter);
        benchmark::DoNotOptimize(out.data());
        std::string utf8;
        icu::UnicodeString(answer.data(), static_cast<int32_t>(answer.size()), "windows-1251").toUTF8String(utf8);
        benchmark::DoNotOptimize(utf8.data());
    }
}

} // namespace

BENCHMARK(ScanFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(Index)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertThroughTables);
BENCHMARK(ConvertThroughAConverterPerCall);

BENCHMARK_MAIN();

// SPDX-License-Identifier: MIT
// Batch decoding, as okved --lines does it, on 100,000 lines of five codes each: the scan
// (DecodeCodes over the table, one scan per code: the floor the index is measured against) and
// the index; both must give the same bytes for every line, or the benchmark refuses to run. Then
// the okved command itself, with files in and out, in each format, beside cat copying the same
// output bytes from file to file, over the last run's output and into a new file each time; the
// command's output must be the scan's, byte for byte; each of these is run five times, in random
// order among the others, and their medians are the figures to read. The bridge (okved --bridge
// --lines -f tsv) runs on the same input beside them, its output checked against records made from
// the key's rows, and column mode (okved --column=2) on a spreadsheet of as many rows. With
// OKVED_BENCH_COMMAND set, the command timed is that one (an older build) instead of the build's.
// Then the per-line conversions, through the tables and through an ICU converter opened per call.
#include "cli/records.h"
#include "core/codeindex.h"
#include "core/edition.h"
#include "core/encoding.h"
#include "core/table.h"
#include "core/transitionkey.h"
#include "core/utils.h"

#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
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

constexpr int kLines = 100000;
constexpr int kCodesPerLine = 5;

// The table lines the codes are drawn from, evenly over the whole table, the same ones on every
// run: kCodesPerLine to a line.
const std::vector<std::size_t> &drawnLines()
{
    static const std::vector<std::size_t> drawn = [] {
        std::vector<std::size_t> out;
        std::uint32_t state = 2003;
        for (int i = 0; i < kLines * kCodesPerLine; ++i) {
            state = state * 1664525u + 1013904223u;
            out.push_back(state % table().count());
        }
        return out;
    }();
    return drawn;
}

const std::vector<std::string> &lines()
{
    static const std::vector<std::string> made = [] {
        std::vector<std::string> out;
        for (int line = 0; line < kLines; ++line) {
            std::string text;
            for (int code = 0; code < kCodesPerLine; ++code) {
                if (code > 0)
                    text.append(", ");
                text.append(okved::codeOf(table().line(drawnLines()[line * kCodesPerLine + code])));
            }
            out.push_back(text);
        }
        return out;
    }();
    return made;
}

template <class Source> std::vector<std::string> decodeAll(const Source &source)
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

template <class Source> void decodeLines(benchmark::State &state, const Source &source)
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

void ScanFloor(benchmark::State &state)
{
    decodeLines(state, table());
}
void Index(benchmark::State &state)
{
    decodeLines(state, index());
}

// A folder of its own for the command's files, removed at exit.
class Scratch {
public:
    Scratch()
    {
        const char *tmp = std::getenv("TMPDIR");
        m_folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_batch.XXXXXX";
        if (!mkdtemp(m_folder.data()))
            m_folder.clear();
    }
    ~Scratch()
    {
        for (const std::string &file : m_files)
            std::remove(file.c_str());
        if (!m_folder.empty())
            rmdir(m_folder.c_str());
    }
    bool ok() const { return !m_folder.empty(); }
    std::string file(const std::string &name)
    {
        m_files.push_back(m_folder + "/" + name);
        return m_files.back();
    }

private:
    std::string m_folder;
    std::vector<std::string> m_files;
};

Scratch &scratch()
{
    static Scratch made;
    return made;
}

bool writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file.flush());
}

std::string readFile(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Runs `argv` with standard input read from `in` and standard output written to `out`; true when
// it exits with `status`.
bool run(std::vector<std::string> argv, const std::string &in, const std::string &out, int status)
{
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char *> pointers;
    for (std::string &argument : argv)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    pid_t child = 0;
    const int failed = posix_spawnp(&child, pointers[0], &files, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    int exit = 0;
    return failed == 0 && waitpid(child, &exit, 0) == child && WIFEXITED(exit)
        && WEXITSTATUS(exit) == status;
}

// The names the bridge's run and column mode's go by beside the formats.
const std::string kBridge = "bridge_tsv";
const std::string kColumn = "column";

// The command timed: the build's okved, or the one OKVED_BENCH_COMMAND names (an older build, to
// be timed beside this one in the same session).
std::string command()
{
    const char *named = std::getenv("OKVED_BENCH_COMMAND");
    return named && *named ? named : OKVED_COMMAND;
}

// A spreadsheet's rows for column mode, Windows-1251 as a Russian one writes them: a number, the
// first code of each of lines(), a company name.
std::string columnInput()
{
    std::string text;
    for (int line = 0; line < kLines; ++line) {
        const std::string_view found = table().line(drawnLines()[line * kCodesPerLine]);
        text.append(std::to_string(7700000000LL + line)).push_back(';');
        text.append(okved::codeOf(found))
            .append(";\xCE\xCE\xCE \"\xD0\xEE\xEC\xE0\xF8\xEA\xE0\"\n");
    }
    return text;
}

// What okved --column=2 writes for columnInput(): each row, then the code, its name (quoted where
// it holds the delimiter or a quote) and an empty STATUS, in Windows-1251.
std::string expectedColumnOutput()
{
    const std::string input = columnInput();
    std::string out;
    std::size_t at = 0;
    for (int line = 0; line < kLines; ++line) {
        const std::size_t end = input.find('\n', at);
        const std::string_view found = table().line(drawnLines()[line * kCodesPerLine]);
        out.append(input, at, end - at).push_back(';');
        out.append(okved::codeOf(found)).push_back(';');
        const std::string_view name = okved::nameOf(found);
        if (name.find_first_of(";\"") == std::string_view::npos) {
            out.append(name);
        } else {
            out.push_back('"');
            for (const char c : name)
                out.append(c == '"' ? 2 : 1, c);
            out.push_back('"');
        }
        out.append(";\n");
        at = end + 1;
    }
    return out;
}

// What okved --bridge --lines -f tsv writes for lines(), made from the key's rows for each code
// (main ones first), independently of the command's answer store.
std::string expectedBridgeOutput()
{
    const okved::TransitionKey &key = *okved::TransitionKey::builtIn().front();
    const okved::Edition &edition = okved::Edition::ok2001();
    std::string out;
    for (int line = 0; line < kLines; ++line) {
        for (int code = 0; code < kCodesPerLine; ++code) {
            const std::string_view found = table().line(drawnLines()[line * kCodesPerLine + code]);
            const std::string typed(okved::codeOf(found));
            std::string own = std::to_string(line + 1) + '\t' + typed + '\t';
            okved::cli::appendTsvField(typed, own);
            own.push_back('\t');
            okved::cli::appendTsvField(okved::nameOf(found), own);
            own.push_back('\t');
            std::vector<const okved::KeyRow *> rows;
            for (const okved::KeyRow *row : key.rowsNaming(edition, typed)) {
                if (row->kind != okved::KeyKind::None)
                    rows.push_back(row);
            }
            std::stable_partition(rows.begin(), rows.end(), [](const okved::KeyRow *row) {
                return row->kind == okved::KeyKind::Main;
            });
            if (rows.empty())
                out.append(own).append("none\t\t\t\n");
            for (const okved::KeyRow *row : rows) {
                out.append(own).append(row->kind == okved::KeyKind::Main ? "main\t" : "also\t");
                out.append(row->newCode).push_back('\t');
                const okved::Edition &target = key.otherEnd(edition);
                const auto other = target.lineOfCode(row->newCode);
                const okved::WithdrawnCode *gone = key.findWithdrawn(row->newCode);
                okved::cli::appendTsvField(other      ? okved::nameOf(target.table().line(*other))
                                               : gone ? gone->note
                                                      : std::string_view(),
                                           out);
                out.append(gone ? "\twithdrawn\n" : "\t\n");
            }
        }
    }
    return out;
}

// What okved --lines writes for lines(), made from the scan's answers: the joined text, or a record
// for every code in the format asked. A code's line is the one it was drawn from, as long as the
// scan finds that line for it.
std::string expectedOutput(const std::string &format)
{
    if (format == kBridge)
        return expectedBridgeOutput();
    if (format == kColumn)
        return expectedColumnOutput();
    std::string out;
    std::string decoded;
    std::string utf8;
    for (int line = 0; line < kLines; ++line) {
        okved::DecodeCodes(lines()[line], table(), decoded);
        if (format == "text") {
            okved::appendUtf8(decoded, out);
            out.push_back('\n');
            continue;
        }
        for (int code = 0; code < kCodesPerLine; ++code) {
            const std::string_view found = table().line(drawnLines()[line * kCodesPerLine + code]);
            okved::DecodeCodes(okved::codeOf(found), table(), decoded);
            if (decoded != found.substr(okved::MatchJoiner::kCodeFieldWidth))
                return {};
            const std::string number = std::to_string(line + 1);
            const std::string typed(okved::codeOf(found));
            if (format == "tsv") {
                out.append(number + '\t' + typed + '\t');
                okved::cli::appendTsvField(okved::codeOf(found), out);
                out.push_back('\t');
                okved::cli::appendTsvField(okved::nameOf(found), out);
            } else {
                out.append("{\"line\":" + number + ",\"typed\":\"" + typed)
                    .append("\",\"match\":{\"code\":");
                okved::cli::appendJsonString(typed, out);
                out.append(",\"name\":");
                utf8 = okved::cp1251ToUtf8(okved::nameOf(found));
                okved::cli::appendJsonString(utf8, out);
                out.append("}}");
            }
            out.push_back('\n');
        }
    }
    return out;
}

// The input file, and for each format the file of what okved must write.
struct CommandFiles {
    std::string input;
    std::string expected;
};

const CommandFiles *commandFiles(const std::string &format)
{
    static const std::string input = [] {
        std::string path = scratch().file("codes.txt");
        std::string text;
        for (const std::string &line : lines())
            text.append(line).push_back('\n');
        return scratch().ok() && writeFile(path, text) ? path : std::string();
    }();
    static const std::string rows = [] {
        const std::string path = scratch().file("rows.csv");
        return scratch().ok() && writeFile(path, columnInput()) ? path : std::string();
    }();
    static std::vector<std::pair<std::string, CommandFiles>> made;
    for (const auto &[name, files] : made) {
        if (name == format)
            return files.expected.empty() ? nullptr : &files;
    }
    CommandFiles files{format == kColumn ? rows : input, scratch().file("expected." + format)};
    const std::string expected = expectedOutput(format);
    if (files.input.empty() || expected.empty() || !writeFile(files.expected, expected))
        files.expected.clear();
    made.emplace_back(format, files);
    return files.expected.empty() ? nullptr : &made.back().second;
}

std::vector<std::string> commandLine(const std::string &format)
{
    if (format == kBridge)
        return {command(), "--bridge", "--lines", "-f", "tsv"};
    if (format == kColumn)
        return {command(), "--column=2"};
    return {command(), "--lines", "-f", format};
}

// okved --lines -f FORMAT < codes > output (or --bridge --lines -f tsv), timed by the wall clock
// (the work is the child's). The first run's output must be what is expected, or the benchmark
// refuses to time it. Each run opens the output as a shell's "> output" does, truncating the
// last run's: on ext4 the truncation of tens of megabytes takes a good part of the run, in the
// command's time as in cat's. With `fresh`, the last output is removed untimed first, so that
// each run writes a new file.
void Command(benchmark::State &state, const std::string &format, bool fresh)
{
    const CommandFiles *files = commandFiles(format);
    if (!files) {
        state.SkipWithError("no input or expected output (scratch folder, or the scan disagrees)");
        return;
    }
    const std::string output = scratch().file("output." + format);
    const std::vector<std::string> argv = commandLine(format);
    if (!run(argv, files->input, output, 0) || readFile(output) != readFile(files->expected)) {
        state.SkipWithError("okved's output is not the scan's");
        return;
    }
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            std::remove(output.c_str());
            state.ResumeTiming();
        }
        if (!run(argv, files->input, output, 0)) {
            state.SkipWithError("okved failed");
            break;
        }
    }
}

// The same run with its output thrown away (checked by Command first): what the command costs
// without the file system's share, which grows with the bytes written.
void CommandToNull(benchmark::State &state, const std::string &format)
{
    const CommandFiles *files = commandFiles(format);
    if (!files) {
        state.SkipWithError("no input or expected output (scratch folder, or the scan disagrees)");
        return;
    }
    const std::vector<std::string> argv = commandLine(format);
    for (auto _ : state) {
        if (!run(argv, files->input, "/dev/null", 0)) {
            state.SkipWithError("okved failed");
            break;
        }
    }
}

// cat expected > copy: the same output bytes, copied from file to file, the last copy truncated
// or, with `fresh`, removed untimed first, as Command does.
void Copy(benchmark::State &state, const std::string &format, bool fresh)
{
    const CommandFiles *files = commandFiles(format);
    if (!files) {
        state.SkipWithError("no expected output to copy");
        return;
    }
    const std::string copy = scratch().file("copy." + format);
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            std::remove(copy.c_str());
            state.ResumeTiming();
        }
        if (!run({"cat"}, files->expected, copy, 0)) {
            state.SkipWithError("cat failed");
            break;
        }
    }
}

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
        icu::UnicodeString(answer.data(), static_cast<int32_t>(answer.size()), "windows-1251")
            .toUTF8String(utf8);
        benchmark::DoNotOptimize(utf8.data());
    }
}

} // namespace

BENCHMARK(ScanFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(Index)->Unit(benchmark::kMillisecond);
// Each format's command beside its copy, timed by the wall clock, a second of runs at least:
// over the last output, and (for the formats) into a new file each time. Five times each, the
// repetitions of all of them in random order (see main), so that the machine's drift during the
// run hits them all alike: their medians are the figures to compare.
#define OKVED_TIMED(name, caseName, format, fresh)                                                 \
    BENCHMARK_CAPTURE(name, caseName, std::string(#format), fresh)                                 \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->UseRealTime()                                                                            \
        ->MinTime(1.0)                                                                             \
        ->Repetitions(5)                                                                           \
        ->ReportAggregatesOnly(true)
#define OKVED_COMMAND_AND_COPY(format)                                                             \
    OKVED_TIMED(Command, format, format, false);                                                   \
    OKVED_TIMED(Copy, format, format, false)
OKVED_COMMAND_AND_COPY(text);
OKVED_COMMAND_AND_COPY(tsv);
OKVED_COMMAND_AND_COPY(json);
// The bridge's records on the same input: at most 1.5 times the time of Command/tsv.
OKVED_COMMAND_AND_COPY(bridge_tsv);
// Column mode on a spreadsheet of as many rows, a code in each: at most twice its copy's time.
OKVED_COMMAND_AND_COPY(column);
#define OKVED_COMMAND_AND_COPY_FRESH(format)                                                       \
    OKVED_TIMED(Command, format##_fresh, format, true);                                            \
    OKVED_TIMED(Copy, format##_fresh, format, true)
OKVED_COMMAND_AND_COPY_FRESH(text);
OKVED_COMMAND_AND_COPY_FRESH(tsv);
OKVED_COMMAND_AND_COPY_FRESH(json);
BENCHMARK_CAPTURE(CommandToNull, tsv, std::string("tsv"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
BENCHMARK_CAPTURE(CommandToNull, bridge_tsv, kBridge)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
BENCHMARK(ConvertThroughTables);
BENCHMARK(ConvertThroughAConverterPerCall);

// As BENCHMARK_MAIN, with the repetitions interleaved unless the command line says otherwise.
int main(int argc, char **argv)
{
    std::vector<char *> arguments(argv, argv + argc);
    std::string interleaved = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleaved.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// SPDX-License-Identifier: MIT
//
// okved: decodes OKVED codes from the command line, sharing the lookup and the tree with the
// window program. Text comes in and goes out as UTF-8; the table and the lookup work in
// Windows-1251, so input is converted first (a character Windows-1251 lacks becomes '?', which,
// like any other non-digit, separates codes).
#include "core/encoding.h"
#include "core/table.h"
#include "core/treebuilder.h"
#include "core/utils.h"
#include "version.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

namespace {

// Settles on one mode in main from the arguments, then hands over to decodeText, decodeLines,
// printNodes or a plain listing of the table. Typed text is converted to Windows-1251 before
// DecodeCodes sees it, and results, captions and table lines turn back into UTF-8 in print. The
// decoding functions and usageError return one of these status values, which main passes on as the
// exit status.
constexpr int kMatched = 0;
constexpr int kNothingMatched = 1;
constexpr int kUsageError = 2;

constexpr std::string_view kUsage =
    "Usage: okved [CODE...]          decode codes typed as one line (standard input if none)\n"
    "       okved --lines            decode each line of standard input on its own\n"
    "       okved --tree [--by-name] print the classifier as a tree\n"
    "       okved --table            print the classifier lines as carried\n"
    "       okved --help | --version\n"
    "\n"
    "Exit status: 0 when something matched, 1 when nothing did, 2 for blank input or bad usage.\n";

const okved::ClassifierTable &table()
{
    return okved::ClassifierTable::builtIn();
}

std::string readAll(std::istream &in)
{
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void print(std::string_view cp1251Line)
{
    std::cout << okved::cp1251ToUtf8(cp1251Line) << '\n';
}

// Blank text is caught before decoding, so it gives status 2 with nothing on standard output,
// while text that matches nothing prints an empty line and gives 1.
int decodeText(std::string_view utf8)
{
    const std::string typed = okved::utf8ToCp1251(utf8);
    if (okved::trimmed(typed).empty()) {
        std::cerr << "Сначала необходимо ввести код ОКВЕД.\n";
        return kUsageError;
    }
    std::string result;
    okved::DecodeCodes(typed, table(), result);
    print(result);
    return result.empty() ? kNothingMatched : kMatched;
}

// Prints one output line for every input line, an empty one where nothing matched, so the two can
// be paired by position. One matching line is enough for status 0; blank or empty input gives 1
// here, not 2 as in decodeText.
int decodeLines(std::istream &in)
{
    bool anyMatched = false;
    std::string line;
    std::string result;
    while (std::getline(in, line)) {
        // The string is reused between lines, and both print and anyMatched take it as this line's
        // answer alone.
        result.clear();
        okved::DecodeCodes(okved::utf8ToCp1251(line), table(), result);
        print(result);
        anyMatched = anyMatched || !result.empty();
    }
    return anyMatched ? kMatched : kNothingMatched;
}

// Walks the tree parent first, two spaces to a level: a node at depth 2 is indented by four. A
// node without children ends the recursion.
void printNodes(const std::vector<okved::TreeNode> &nodes, std::size_t depth)
{
    for (const okved::TreeNode &node : nodes) {
        std::cout << std::string(2 * depth, ' ');
        print(node.caption);
        printNodes(node.children, depth + 1);
    }
}

int usageError(std::string_view message)
{
    std::cerr << "okved: " << message << "\nTry 'okved --help'.\n";
    return kUsageError;
}

} // namespace

int main(int argc, char **argv)
{
    std::ios::sync_with_stdio(false);
    enum class Mode { Decode, Lines, Tree, Table, Help, Version } mode = Mode::Decode;
    bool byName = false;
    std::string codes;
    bool haveCodes = false;
    bool optionsEnded = false;

    for (const std::string_view arg : std::span(argv + 1, argv + argc)) {
        // A lone "-" is too short to be an option and is taken as code text, as is everything
        // after "--".
        if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
            if (arg == "--")
                optionsEnded = true;
            else if (arg == "--lines")
                mode = Mode::Lines;
            else if (arg == "--tree")
                mode = Mode::Tree;
            else if (arg == "--by-name")
                byName = true;
            else if (arg == "--table")
                mode = Mode::Table;
            else if (arg == "--help" || arg == "-h")
                mode = Mode::Help;
            else if (arg == "--version")
                mode = Mode::Version;
            else
                return usageError("unknown option '" + std::string(arg) + "'");
            continue;
        }
        // The space keeps neighbouring arguments apart: "52" and "11" become "52 11", not the
        // single code 5211. The flag, unlike a test for empty codes, also counts an empty argument
        // as given, so that ends as blank input instead of a wait for standard input.
        if (haveCodes)
            codes += ' ';
        codes += arg;
        haveCodes = true;
    }
    // Checked after the loop, so --by-name may stand before or after --tree.
    if (byName && mode != Mode::Tree)
        return usageError("--by-name goes with --tree");
    if (haveCodes && mode != Mode::Decode)
        return usageError("codes cannot be given with this option");

    switch (mode) {
    case Mode::Help:
        std::cout << kUsage;
        return kMatched;
    case Mode::Version:
        std::cout << "okved " OKVED_VERSION "\n";
        return kMatched;
    case Mode::Table:
        for (const std::string_view line : table().lines())
            print(line);
        return kMatched;
    case Mode::Tree:
        printNodes(okved::BuildTree(table(), byName ? okved::TreeOrder::ByName
                                                    : okved::TreeOrder::ByCode), 0);
        return kMatched;
    case Mode::Lines:
        return decodeLines(std::cin);
    case Mode::Decode:
        break;
    }
    return decodeText(haveCodes ? codes : readAll(std::cin));
}

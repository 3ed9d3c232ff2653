// SPDX-License-Identifier: MIT
//
// okved: decodes OKVED codes from the command line, sharing the lookup, the word search and the
// tree with the window program. Text comes in and goes out as UTF-8; the table and the lookup work in
// Windows-1251, so input is converted first (a character Windows-1251 lacks becomes '?', which,
// like any other non-digit, separates codes). Input is read and answered in pieces, so memory
// stays flat however much comes in, and every read and write is checked: scripts can trust the
// exit status.
#include "cli/batch.h"
#include "cli/io.h"
#include "cli/options.h"
#include "core/encoding.h"
#include "core/search.h"
#include "core/table.h"
#include "core/treebuilder.h"
#include "version.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

using okved::cli::StandardOutput;

constexpr int kMatched = 0;
constexpr int kNothingMatched = 1;
constexpr int kTrouble = 2; // blank input, a usage error, a read or write error

const okved::ClassifierTable &table()
{
    return okved::ClassifierTable::builtIn();
}

void printLine(StandardOutput &out, std::string_view cp1251)
{
    out.writeUtf8(cp1251);
    out.put('\n');
}

void printNodes(StandardOutput &out, const std::vector<okved::TreeNode> &nodes, std::size_t depth)
{
    for (const okved::TreeNode &node : nodes) {
        out.write(std::string(2 * depth, ' '));
        printLine(out, node.caption);
        printNodes(out, node.children, depth + 1);
    }
}

// Decodes the codes given on the command line, or else standard input, piece by piece.
int decode(const okved::cli::Options &options, StandardOutput &out)
{
    const okved::cli::BatchAnswers answers(table(), options.format);
    okved::cli::BatchDecoder decoder(answers, options.mode == okved::cli::Mode::Lines, out);
    okved::Utf8ToCp1251Stream utf8;
    std::string cp1251;
    const auto feed = [&](std::string_view piece) {
        cp1251.clear();
        utf8.convert(piece, cp1251);
        decoder.feed(cp1251);
    };
    if (!options.operands.empty()) {
        for (std::size_t i = 0; i < options.operands.size(); ++i)
            feed(i == 0 ? options.operands[i] : " " + options.operands[i]);
    } else {
        okved::cli::StandardInput in;
        while (true) {
            // Whatever is answered goes out before the program waits for more, so a person typing
            // at --lines sees each answer at once.
            out.flush();
            const std::string_view piece = in.read();
            if (piece.empty())
                break;
            feed(piece);
        }
    }
    cp1251.clear();
    utf8.finish(cp1251);
    decoder.feed(cp1251);
    decoder.finish();
    if (!decoder.anyTyped()) {
        out.flush();
        std::cerr << "Сначала необходимо ввести код ОКВЕД.\n";
        return kTrouble;
    }
    return decoder.anyMatched() ? kMatched : kNothingMatched;
}

// Searches the names for the words given, joined by spaces; prints CODE<TAB>NAME per hit.
int search(const okved::cli::Options &options, StandardOutput &out)
{
    std::string typed;
    for (const std::string &word : options.operands)
        typed.append(typed.empty() ? "" : " ").append(word);
    const std::string query = okved::utf8ToCp1251(typed);
    if (!okved::IsSearchQuery(query)) {
        std::cerr << "okved: nothing to search for: give --search some words or a code\n";
        return kTrouble;
    }
    const okved::SearchResult result = okved::WordSearch::builtIn().find(query, options.limit);
    for (const okved::SearchHit &hit : result.hits) {
        const std::string_view line = table().line(hit.line);
        out.writeUtf8(okved::codeOf(line));
        out.put('\t');
        printLine(out, okved::nameOf(line));
    }
    return result.hits.empty() ? kNothingMatched : kMatched;
}

int run(const okved::cli::Options &options, StandardOutput &out)
{
    using okved::cli::Mode;
    switch (options.mode) {
    case Mode::Help:
        out.write(okved::cli::kHelp);
        return kMatched;
    case Mode::Version:
        out.write("okved " OKVED_VERSION "\n");
        return kMatched;
    case Mode::Table:
        for (const std::string_view line : table().lines())
            printLine(out, line);
        return kMatched;
    case Mode::Tree:
        printNodes(out, okved::BuildTree(table(), options.byName ? okved::TreeOrder::ByName
                                                                 : okved::TreeOrder::ByCode), 0);
        return kMatched;
    case Mode::Search:
        return search(options, out);
    case Mode::Decode:
    case Mode::Lines:
        break;
    }
    return decode(options, out);
}

} // namespace

int main(int argc, char **argv)
{
    okved::cli::Options options;
    try {
        options = okved::cli::parseOptions(argc, argv);
    } catch (const okved::cli::UsageError &error) {
        if (*error.what())
            std::cerr << "okved: " << error.what() << '\n';
        std::cerr << "Try 'okved --help'.\n";
        return kTrouble;
    }
    try {
        StandardOutput out;
        const int status = run(options, out);
        out.flush();
        return status;
    } catch (const okved::cli::IoError &error) {
        std::cerr << "okved: " << error.what() << '\n';
        return kTrouble;
    }
}

// SPDX-License-Identifier: MIT
//
// okved: decodes OKVED codes of either edition from the command line, sharing the lookup, the
// word search, the tree and the transitional key with the window program. Text comes in and goes
// out as UTF-8; the table and the lookup work in Windows-1251, so input is converted first (a
// character Windows-1251 lacks becomes '?', which, like any other non-digit, separates codes).
// Input is read and answered in pieces, so memory stays flat however much comes in, and every read
// and write is checked: scripts can trust the exit status.
#include "cli/batch.h"
#include "cli/bridge.h"
#include "cli/columnfile.h"
#include "cli/hits.h"
#include "cli/io.h"
#include "cli/keychoice.h"
#include "cli/notes.h"
#include "cli/options.h"
#include "core/edition.h"
#include "core/encoding.h"
#include "core/search.h"
#include "core/table.h"
#include "core/transitionkey.h"
#include "core/treebuilder.h"
#include "core/utils.h"
#include "version.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

using okved::cli::StandardOutput;

constexpr int kMatched = 0;
constexpr int kNothingMatched = 1;
constexpr int kTrouble = 2; // blank input, a usage error, a read or write error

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

// Hands the codes given on the command line, or else standard input, to `decoder` piece by piece
// in Windows-1251, then finishes it.
template <class Decoder>
void feedTyped(const okved::cli::Options &options, Decoder &decoder, StandardOutput &out)
{
    okved::Utf8ToCp1251Stream utf8;
    std::string cp1251;
    const auto feed = [&](std::string_view piece) { decoder.feed(utf8.converted(piece, cp1251)); };
    if (!options.operands.empty()) {
        for (std::size_t i = 0; i < options.operands.size(); ++i)
            feed(i == 0 ? options.operands[i] : " " + options.operands[i]);
    } else {
        okved::cli::StandardInput in;
        while (true) {
            // Whatever is answered goes out before the program waits for more, so a person typing
            // at --lines sees each answer at once; while more is there, chunks go out whole.
            if (in.wouldWait())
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
}

template <class Decoder> int statusOf(const Decoder &decoder, StandardOutput &out)
{
    if (!decoder.anyTyped()) {
        out.flush();
        std::cerr << okved::kBlankInputMessage << '\n';
        return kTrouble;
    }
    return decoder.anyMatched() ? kMatched : kNothingMatched;
}

// What standard error says of a code typed that the edition no longer holds: the code is no
// code of the edition, it was withdrawn, with its last name or the note on the amendment.
std::string withdrawnNote(const okved::WithdrawnCode &withdrawn, const okved::Edition &edition)
{
    std::string note = "okved: " + std::string(withdrawn.code) + " was withdrawn from "
        + okved::cp1251ToUtf8(edition.fullTitle());
    if (!withdrawn.withdrawal().empty())
        return note + " (" + okved::cp1251ToUtf8(withdrawn.withdrawal())
            + "); its last name is not known";
    return note + "; its last name: " + okved::cp1251ToUtf8(withdrawn.lastName());
}

// Decodes the typed codes in the edition chosen.
int decode(const okved::cli::Options &options, StandardOutput &out)
{
    const okved::cli::BatchAnswers answers(options.edition->table(), options.format);
    okved::cli::BatchDecoder decoder(answers, options.mode == okved::cli::Mode::Lines, out);
    // A key's withdrawn codes are codes of its newer edition; the keys are built only for one that
    // has lost codes.
    if (options.edition->lostCodes()) {
        for (const okved::TransitionKey *key : options.edition->keys()) {
            if (&key->newEdition() == options.edition)
                decoder.watchWithdrawn(*key);
        }
    }
    feedTyped(options, decoder, out);
    const int status = statusOf(decoder, out);
    if (!decoder.withdrawnMet().empty()) {
        out.flush();
        for (const okved::WithdrawnCode *withdrawn : decoder.withdrawnMet())
            std::cerr << withdrawnNote(*withdrawn, *options.edition) << '\n';
    }
    return status;
}

// What standard error says where the edition's codes have no other edition to be bridged to.
int noKey(const okved::Edition &edition)
{
    std::cerr << "okved: no transitional key leads from "
              << okved::cp1251ToUtf8(edition.fullTitle()) << " to another edition\n";
    return kTrouble;
}

// Writes the typed codes' counterparts in the other edition.
int bridge(const okved::cli::Options &options, StandardOutput &out)
{
    const okved::TransitionKey *key = okved::cli::bridgeKey(*options.edition);
    if (!key)
        return noKey(*options.edition);
    okved::cli::BridgeAnswers answers(*options.edition, *key, options.format,
                                      options.mode == okved::cli::Mode::Lines, options.subCodes);
    okved::cli::BridgeDecoder decoder(answers, out);
    feedTyped(options, decoder, out);
    return statusOf(decoder, out);
}

// Writes the typed codes with their names and explanatory notes.
int notes(const okved::cli::Options &options, StandardOutput &out)
{
    okved::cli::NotesDecoder decoder(*options.edition, options.format, out);
    feedTyped(options, decoder, out);
    return statusOf(decoder, out);
}

// Searches the edition's names for the words given, joined by spaces; prints a line per hit.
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
    const okved::Edition &edition = *options.edition;
    const okved::SearchResult result = edition.search().find(query, options.limit);
    std::string record;
    for (const okved::SearchHit &hit : result.hits) {
        const okved::Record &found = edition.table().record(hit.line);
        record.clear();
        okved::cli::appendHit(found.code, found.name, hit.holdsEveryWord, options.format, record,
                              hit.foundIn);
        out.write(record);
    }
    if (result.retypedInRussian) {
        out.flush();
        std::cerr << "okved: nothing found as typed; these are the hits for \""
                  << okved::cli::quotedQuery(result.retypedQuery)
                  << "\", read in the Russian keyboard layout\n";
    } else if (result.understoodNothing) {
        std::cerr << "okved: nothing found: no word of the query names an activity the classifier"
                     " knows (a word its names do not hold finds nothing, nor do words such as"
                     " \"услуги\" or \"производство\" alone)\n";
    }
    return result.hits.empty() ? kNothingMatched : kMatched;
}

// Writes every row of the files (or of standard input) back with the fields of its column's codes.
int column(const okved::cli::Options &options, StandardOutput &out)
{
    if (options.column.bridge && !okved::cli::bridgeKey(*options.edition))
        return noKey(*options.edition);
    okved::cli::ColumnAnswers answers(*options.edition, options.column);
    const std::vector<std::string> files =
        options.operands.empty() ? std::vector<std::string>{"-"} : options.operands;
    std::size_t rows = 0;
    bool anyKnown = false;
    for (const std::string &file : files) {
        const okved::cli::ColumnFileRead read =
            okved::cli::decodeColumnFile(file, answers, options.column, out);
        rows += read.rows;
        anyKnown = anyKnown || read.anyKnown;
    }
    if (rows == 0) {
        out.flush();
        std::cerr << okved::kBlankInputMessage << '\n';
        return kTrouble;
    }
    return anyKnown ? kMatched : kNothingMatched;
}

int run(const okved::cli::Options &options, StandardOutput &out)
{
    using okved::cli::Mode;
    switch (options.mode) {
    case Mode::Help: out.write(okved::cli::helpText()); return kMatched;
    case Mode::Version: out.write("okved " OKVED_VERSION "\n"); return kMatched;
    case Mode::Table:
        for (const std::string_view line : options.edition->table().lines())
            printLine(out, line);
        return kMatched;
    case Mode::Tree: {
        const okved::Edition &edition = *options.edition;
        const okved::TreeOrder order =
            options.byName ? okved::TreeOrder::ByName : okved::TreeOrder::ByCode;
        printNodes(out, edition.tree(order, options.levels.value_or(edition.treeLevels().front())),
                   0);
        return kMatched;
    }
    case Mode::Search: return search(options, out);
    case Mode::Notes: return notes(options, out);
    case Mode::Column: return column(options, out);
    case Mode::Decode:
    case Mode::Lines: break;
    }
    return options.bridge ? bridge(options, out) : decode(options, out);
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
    } catch (const std::exception &error) {
        // What the command cannot do on this system (the stemmer's library missing, say).
        std::cerr << "okved: " << error.what() << '\n';
        return kTrouble;
    }
}

// SPDX-License-Identifier: MIT
// The transitional key as built in: row for row the published file, found from both ends, with
// the counterparts of sub-codes and the withdrawn targets told apart from the key's own rows.
#include "core/edition.h"
#include "core/search.h"
#include "core/table.h"
#include "core/transitionkey.h"
#include "cp1251.h"
#include "tests/builtin_key.h"
#include "tsv_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using okved::Counterpart;
using okved::Edition;
using okved::KeyKind;
using okved::KeyRow;
using okved::TransitionKey;

// Compares the built-in key with the two source files it is read against, taking expected answers
// from the files by separate, simpler code. The file rows are loaded once and grouped by old or
// new code; each group is then matched with what the key answers from that end. Further tests
// cover the three kinds of answer, which must stay apart: a code's own rows, targets reached
// through its sub-codes, and names suggested by the word search. Withdrawn and unknown codes are
// checked last.
const TransitionKey &key()
{
    return key2001To2014();
}

// One row of the key file with its own copies of both codes, so it does not depend on the key
// under test.
struct FileRow {
    std::string oldCode, newCode;
    KeyKind kind;
};

// An unknown word throws instead of falling back to some kind, so a new or misspelt kind in the
// file fails the tests that read it.
KeyKind kindNamed(const std::string &name)
{
    if (name == "main")
        return KeyKind::Main;
    if (name == "also")
        return KeyKind::Also;
    if (name == "none")
        return KeyKind::None;
    throw std::invalid_argument("unknown kind " + name);
}

const std::vector<FileRow> &fileRows()
{
    // Read on first use and kept for all later tests. File order is preserved, since the
    // row-for-row and ordering checks depend on it; a row with fewer than three columns throws
    // from at().
    static const std::vector<FileRow> rows = [] {
        std::vector<FileRow> read;
        for (const auto &row : readTsvRows(OKVED_KEY_FILE))
            read.push_back({row.at(0), row.at(1), kindNamed(row.at(2))});
        return read;
    }();
    return rows;
}

// code -> its text, from the withdrawn file.
const std::map<std::string, std::string> &withdrawnFile()
{
    static const std::map<std::string, std::string> codes = [] {
        std::map<std::string, std::string> read;
        // A code repeated in the file would keep its first text only, and the map would then be
        // smaller than the file.
        for (const auto &row : readTsvRows(OKVED_WITHDRAWN_FILE))
            read.emplace(row.at(0), row.at(1));
        return read;
    }();
    return codes;
}

// Reduces counterparts to the two fields the file also has, keeping their order, so that a plain
// vector comparison checks content and order together.
std::vector<std::pair<std::string, KeyKind>> codesAndKinds(const std::vector<Counterpart> &list)
{
    std::vector<std::pair<std::string, KeyKind>> pairs;
    for (const Counterpart &counterpart : list)
        pairs.emplace_back(counterpart.code, counterpart.kind);
    return pairs;
}

// Gives an empty string for a code the edition lacks, so a comparison with a real name fails
// instead of reading a missing line.
std::string nameIn(const Edition &edition, std::string_view code)
{
    const auto line = edition.lineOfCode(code);
    return line ? std::string(okved::nameOf(edition.table().line(*line))) : std::string();
}

// A withdrawn code's last name as the withdrawn file gives it; empty where the file gives a note
// on its withdrawal instead.
std::string lastNameWithdrawn(std::string_view code)
{
    // at() throws for a code that is not in the withdrawn file, so callers look up withdrawn codes
    // only.
    const std::string &text = withdrawnFile().at(std::string(code));
    return text.starts_with(cp1251("исключён")) ? std::string() : text;
}

TEST(TransitionKey, HoldsTheFileRowForRow)
{
    // Fatal, because the loop below indexes both lists with the same position.
    ASSERT_EQ(key().rows().size(), fileRows().size());
    EXPECT_EQ(key().rows().size(), 1838u + 297u + 4u); // main, also, none
    for (std::size_t i = 0; i < fileRows().size(); ++i) {
        const KeyRow &row = key().rows()[i];
        EXPECT_EQ(row.oldCode, fileRows()[i].oldCode) << i;
        EXPECT_EQ(row.newCode, fileRows()[i].newCode) << i;
        EXPECT_EQ(row.kind, fileRows()[i].kind) << i;
    }
    ASSERT_EQ(key().withdrawn().size(), withdrawnFile().size());
    for (const auto &[code, note] : withdrawnFile()) {
        const okved::WithdrawnCode *found = key().findWithdrawn(code);
        ASSERT_NE(found, nullptr) << code;
        EXPECT_EQ(found->note, note);
        // A withdrawn code must not also be a current line of the 2014 edition, or the two states
        // could not be told apart.
        EXPECT_FALSE(Edition::ok2014().lineOfCode(code)) << code;
    }
    EXPECT_EQ(key().findWithdrawn("01.11"), nullptr);
}

// The rows naming one code in the file's order, the main ones brought first: the order every
// place shows a code's own counterparts in.
std::vector<std::pair<std::string, KeyKind>>
mainFirst(std::vector<std::pair<std::string, KeyKind>> rows)
{
    // The partition has to be stable: rows also A, main B, main C must become B, C, A, with file
    // order kept inside both groups.
    std::stable_partition(rows.begin(), rows.end(),
                          [](const auto &row) { return row.second == KeyKind::Main; });
    return rows;
}

// Every row is found from the old code and from the new one, each end listing exactly the rows
// that name it, in the file's order (for the answer, the main ones first).
TEST(TransitionKey, FindsEveryRowFromBothEnds)
{
    std::map<std::string, std::vector<std::pair<std::string, KeyKind>>> forward, backward;
    for (const FileRow &row : fileRows()) {
        // The bare lookup creates an empty list, so a code whose only row is of kind None is still
        // visited below and expected to have no counterparts.
        forward[row.oldCode];
        if (row.kind == KeyKind::None)
            continue;
        forward[row.oldCode].emplace_back(row.newCode, row.kind);
        backward[row.newCode].emplace_back(row.oldCode, row.kind);
    }
    bool reordered = false;
    for (const auto &[code, expected] : forward) {
        // A limit of 0 asks for no names from the word search, which leaves only what the key
        // itself says.
        const okved::KeyAnswer answer = key().counterparts(Edition::ok2001(), code, 0);
        EXPECT_TRUE(answer.inEdition) << code;
        // Compared in plain file order, without mainFirst: from the 2001 side the file already has
        // main rows first, so both orders agree.
        EXPECT_EQ(codesAndKinds(answer.own), expected) << code;
        const okved::KeyAnswer ownOnly = key().ownCounterparts(Edition::ok2001(), code);
        EXPECT_EQ(codesAndKinds(ownOnly.own), expected) << code;
        EXPECT_TRUE(ownOnly.throughSubCodes.empty() && ownOnly.foundByName.empty()) << code;
        // A None row gives no counterpart but still names the old code. An empty expected list
        // therefore means one row, not zero.
        const std::size_t rowsOfCode = std::max<std::size_t>(expected.size(), 1);
        EXPECT_EQ(key().rowsNaming(Edition::ok2001(), code).size(), rowsOfCode) << code;
    }
    for (const auto &[code, expected] : backward) {
        const okved::KeyAnswer answer = key().counterparts(Edition::ok2014(), code, 0);
        EXPECT_EQ(codesAndKinds(answer.own), mainFirst(expected)) << code;
        // Records whether bringing main rows first ever changed anything. Without such a case in
        // the file, the ordering check above would pass even if the key ignored kinds.
        reordered = reordered || mainFirst(expected) != expected;
        EXPECT_EQ(key().rowsNaming(Edition::ok2014(), code).size(), expected.size()) << code;
        for (const Counterpart &old : answer.own)
            EXPECT_EQ(old.name, nameIn(Edition::ok2001(), old.code)) << code;
    }
    EXPECT_TRUE(reordered) << "no 2014 code has a main row after a further one (01.30 has)";
}

// Every code of 2001 has counterparts in the key, but for the four it gives none: those get names
// found by the 2014 search, kept apart.
TEST(TransitionKey, GivesEvery2001CodeItsCounterpartsOrNamesFoundByName)
{
    // The codes without own counterparts are collected and compared as a whole set, so both a code
    // newly lacking them and one that has gained them fail.
    const std::set<std::string> keyGivesNone{"15.51.1", "31.2", "60.10.2", "61.20.4"};
    std::set<std::string> foundNone;
    for (const std::string_view line : Edition::ok2001().table().lines()) {
        const std::string code(okved::codeOf(line));
        const okved::KeyAnswer answer = key().counterparts(Edition::ok2001(), code);
        EXPECT_EQ(answer.name, okved::nameOf(line));
        for (const Counterpart &target : answer.own) {
            EXPECT_EQ(target.withdrawn, withdrawnFile().contains(std::string(target.code)));
            // A withdrawn target has no line in the 2014 table, so its expected name has to come
            // from the withdrawn file.
            const std::string name = target.withdrawn ? lastNameWithdrawn(target.code)
                                                      : nameIn(Edition::ok2014(), target.code);
            EXPECT_EQ(target.name, name) << code << " -> " << target.code;
            // Checked in both directions: 06.10.4 is the one target without a name, and any other
            // empty name is an error.
            EXPECT_EQ(target.name.empty(), target.code == "06.10.4")
                << code << " -> " << target.code;
            EXPECT_TRUE(target.via.empty());
        }
        if (!answer.own.empty()) {
            EXPECT_EQ(answer.own.front().kind, KeyKind::Main) << code;
            EXPECT_TRUE(answer.foundByName.empty()) << code;
            continue;
        }
        foundNone.insert(code);
        // The key's word through its sub-codes comes before any guess by name.
        EXPECT_EQ(answer.foundByName.empty(), !answer.throughSubCodes.empty()) << code;
        // Called without a limit, the answer offers at most three names.
        EXPECT_LE(answer.foundByName.size(), 3u) << code;
        for (const Counterpart &suggestion : answer.foundByName) {
            // Suggestions carry the kind None, which keeps them from being taken for rows of the
            // key.
            EXPECT_EQ(suggestion.kind, KeyKind::None);
            EXPECT_EQ(suggestion.name, nameIn(Edition::ok2014(), suggestion.code)) << code;
        }
    }
    EXPECT_EQ(foundNone, keyGivesNone);
    const auto industrialRailway = key().counterparts(Edition::ok2001(), "60.10.2");
    ASSERT_FALSE(industrialRailway.foundByName.empty());
    // The first suggestion must lie in class 49; the exact code is left open because it depends on
    // the search's ranking.
    EXPECT_EQ(industrialRailway.foundByName.front().code.substr(0, 2), "49");
    EXPECT_TRUE(key().counterparts(Edition::ok2001(), "60.10.2", 0).foundByName.empty());
    // These two reach targets through their sub-codes, so by the check in the loop above they get
    // no names from the search.
    for (const char *code : {"15.51.1", "31.2"})
        EXPECT_FALSE(key().counterparts(Edition::ok2001(), code).throughSubCodes.empty()) << code;
}

// A name found by the word search is offered only where it names the code's own activity: for
// retail, a shop's kind of trade, not a trade that shares a word of its object.
TEST(TransitionKey, OffersNamesFoundByNameOfTheSameActivityOnly)
{
    struct Case {
        const char *code;
        const char *activity; // a word every name offered holds
        const char *other;    // the start of a name the search finds, of another activity
    };
    // 47.78.61 appears twice because two different unrelated names are tested against the same
    // code.
    for (const Case &c : {Case{"47.59.7", "торговл", "Производство электромонтажных работ"},
                          Case{"47.78.61", "торговл", "Производство, передача и распределение"},
                          Case{"47.78.61", "торговл", "Добыча и агломерация торфа"}}) {
        SCOPED_TRACE(c.code);
        const okved::KeyAnswer answer = key().counterparts(Edition::ok2014(), c.code);
        ASSERT_TRUE(answer.keyGivesNothing());
        ASSERT_FALSE(answer.foundByName.empty());
        // Runs the word search directly with the same name. The unrelated activity must be among
        // these hits, otherwise its absence from the offers below would prove nothing about the
        // filtering.
        const okved::SearchResult found = Edition::ok2001().search().find(answer.name, 12);
        EXPECT_TRUE(std::any_of(found.hits.begin(), found.hits.end(), [&](const auto &hit) {
            return okved::nameOf(Edition::ok2001().table().line(hit.line))
                .starts_with(cp1251(c.other));
        })) << "the search no longer finds the other activity; pick another case";
        for (const Counterpart &suggestion : answer.foundByName) {
            EXPECT_FALSE(suggestion.name.starts_with(cp1251(c.other))) << suggestion.code;
            // The activity is a word stem, so it matches whatever its ending or place in the name.
            EXPECT_NE(suggestion.name.find(cp1251(c.activity)), std::string_view::npos)
                << suggestion.code;
        }
    }
}

// What the sub-codes of `code` lead to beyond its own rows, each target once with the first
// sub-code (in code order, its main rows first) naming it, read straight from the file.
std::vector<std::pair<std::string, std::string>> reachedThroughSubCodes(const Edition &from,
                                                                        const std::string &code)
{
    // Editions are told apart by address, so the caller must pass the edition object itself; a
    // copy of the 2001 one would be read as 2014.
    const bool old = &from == &Edition::ok2001();
    // Holds the code's own targets first and later each target already listed, so one set prevents
    // both kinds of repetition.
    std::set<std::string> given;
    std::map<std::string, std::vector<std::pair<std::string, KeyKind>>> targets;
    for (const FileRow &row : fileRows()) {
        if (row.kind == KeyKind::None)
            continue;
        const std::string &own = old ? row.oldCode : row.newCode;
        const std::string &other = old ? row.newCode : row.oldCode;
        // Sub-codes are found by text prefix, with no dot required: 45.21 covers 45.21.5 and
        // 45.21.51 alike, and 10.1 covers 10.11.
        if (own == code)
            given.insert(other);
        else if (own.starts_with(code) && own.size() > code.size())
            targets[own].emplace_back(other, row.kind);
    }
    std::vector<std::pair<std::string, std::string>> reached;
    for (const auto &[subCode, others] : targets) {
        // Runs only after all rows are read, because a code's own row may come later in the file
        // than those of its sub-codes. The map yields sub-codes in code order, so 45.21.5 claims a
        // target before 45.21.51 does.
        for (const auto &[other, kind] : mainFirst(others)) {
            // insert reports true only for a target not seen before, which is what keeps the first
            // sub-code as the one named.
            if (given.insert(other).second)
                reached.emplace_back(other, subCode);
        }
    }
    return reached;
}

// The edition is given by its id, and own lists the expected direct counterparts in answer order.
struct ReachCase {
    int edition;
    const char *code;
    std::vector<std::string> own;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReachCase. Failures then show a parameter as 2001 45.21 instead of raw bytes.
void PrintTo(const ReachCase &reach, std::ostream *out)
{
    *out << reach.edition << ' ' << reach.code;
}

class ReachesThroughSubCodes : public testing::TestWithParam<ReachCase> {};

TEST_P(ReachesThroughSubCodes, KeptApartFromItsOwnRows)
{
    const Edition &from = *Edition::byId(GetParam().edition);
    const okved::KeyAnswer answer = key().counterparts(from, GetParam().code);
    std::vector<std::string> own;
    for (const Counterpart &counterpart : answer.own)
        own.emplace_back(counterpart.code);
    EXPECT_EQ(own, GetParam().own);
    std::vector<std::pair<std::string, std::string>> through;
    for (const Counterpart &counterpart : answer.throughSubCodes) {
        through.emplace_back(counterpart.code, counterpart.via);
        // Targets belong to the opposite edition, so their names are looked up there and not in
        // the edition asked.
        EXPECT_EQ(counterpart.name, nameIn(key().otherEnd(from), counterpart.code));
    }
    EXPECT_EQ(through, reachedThroughSubCodes(from, GetParam().code));
    // Needed because two empty lists would also satisfy the comparison above.
    EXPECT_FALSE(through.empty());
}

// Both directions are covered, along with 31.2, which has no direct counterpart at all and still
// leads somewhere through its sub-codes.
INSTANTIATE_TEST_SUITE_P(BroadCodes, ReachesThroughSubCodes,
                         testing::Values(ReachCase{2001, "45.21", {"41.20"}},
                                         ReachCase{2001, "01", {"01"}}, ReachCase{2001, "31.2", {}},
                                         ReachCase{2014, "10.1", {"15.1"}},
                                         ReachCase{2014, "10.11", {"15.11"}}));

TEST(TransitionKey, ReachesTheGroupOf4521ThroughItsSubCodes)
{
    const okved::KeyAnswer answer = key().counterparts(Edition::ok2001(), "45.21");
    // Fatal, since front() on an empty list is undefined.
    ASSERT_EQ(answer.own.size(), 1u);
    EXPECT_EQ(answer.own.front().kind, KeyKind::Main);
    // Both the target and the sub-code credited with it must match, so a right target listed under
    // the wrong sub-code does not count.
    const auto reaches = [&answer](std::string_view code, std::string_view via) {
        return std::any_of(answer.throughSubCodes.begin(), answer.throughSubCodes.end(),
                           [&](const Counterpart &c) { return c.code == code && c.via == via; });
    };
    EXPECT_TRUE(reaches("42.11", "45.21.2"));
    EXPECT_TRUE(reaches("42.22.3", "45.21.5")); // 45.21.51 to .53 lead there again: listed once
    EXPECT_FALSE(reaches("41.20", "45.21.1"));  // its own row gives it already
}

// What a streaming caller reads: a row's other end, from either side.
TEST(TransitionKey, NamesTheOtherEndOfARow)
{
    const auto rows = key().rowsNaming(Edition::ok2001(), "15.11");
    ASSERT_EQ(rows.size(), 1u);
    // The edition passed is the side being asked from; the result describes the row's other side.
    // The same row is read again from 2014 below and must lead back to 15.11.
    const Counterpart forward = key().counterpartFrom(Edition::ok2001(), *rows.front());
    EXPECT_EQ(forward.code, "10.11");
    EXPECT_EQ(forward.name, cp1251("Переработка и консервирование мяса"));
    EXPECT_EQ(forward.kind, KeyKind::Main);
    const Counterpart backward = key().counterpartFrom(Edition::ok2014(), *rows.front());
    EXPECT_EQ(backward.code, "15.11");
    EXPECT_EQ(backward.name, cp1251("Производство мяса"));

    // A code the key gives nothing still has its row, and a caller recognises that from the kind
    // None and the empty code and name.
    const auto none = key().rowsNaming(Edition::ok2001(), "31.2");
    ASSERT_EQ(none.size(), 1u);
    const Counterpart nothing = key().counterpartFrom(Edition::ok2001(), *none.front());
    EXPECT_EQ(nothing.kind, KeyKind::None);
    EXPECT_TRUE(nothing.code.empty() && nothing.name.empty());
    // A None row has an empty 2014 side, so a lookup of the empty code must not return such rows
    // as matches.
    EXPECT_TRUE(key().rowsNaming(Edition::ok2014(), "").empty());
}

TEST(TransitionKey, MarksWithdrawnTargetsFromBothEnds)
{
    for (const auto &withdrawn : withdrawnFile()) {
        const std::string &code = withdrawn.first;
        const std::string &note = withdrawn.second;
        // Becomes true once a row leads to the withdrawn code; a withdrawn entry that no row
        // mentions is an error.
        bool named = false;
        for (const FileRow &row : fileRows()) {
            if (row.newCode != code)
                continue;
            named = true;
            const auto forward = key().counterparts(Edition::ok2001(), row.oldCode, 0);
            const auto target = std::find_if(forward.own.begin(), forward.own.end(),
                                             [&](const Counterpart &c) { return c.code == code; });
            // Fatal, because the iterator is dereferenced next.
            ASSERT_NE(target, forward.own.end()) << row.oldCode;
            EXPECT_TRUE(target->withdrawn);
            // The file's text lands either in the name or in the withdrawal note. Joining the two
            // must give it back whole, whichever one holds it.
            EXPECT_EQ(std::string(target->name) + std::string(target->withdrawal), note);
        }
        EXPECT_TRUE(named) << code;
        const auto backward = key().counterparts(Edition::ok2014(), code);
        // Withdrawn codes are not in the edition, yet they are answered: the flag is set and the
        // 2001 codes leading to them are listed.
        EXPECT_FALSE(backward.inEdition) << code;
        EXPECT_TRUE(backward.withdrawn) << code;
        EXPECT_EQ(backward.name, lastNameWithdrawn(code));
        // Exactly one of the two is empty; both empty or both filled fails.
        EXPECT_EQ(backward.withdrawal.empty(), !backward.name.empty()) << code;
        EXPECT_EQ(std::string(backward.name) + std::string(backward.withdrawal), note);
        EXPECT_FALSE(backward.own.empty()) << code;
        EXPECT_TRUE(backward.foundByName.empty()) << code;
    }
    // The contrast case: a current target is not marked withdrawn and takes its name from the 2014
    // table.
    const auto current = key().counterparts(Edition::ok2001(), "15.11");
    ASSERT_EQ(current.own.size(), 1u);
    EXPECT_FALSE(current.own.front().withdrawn);
    EXPECT_EQ(current.own.front().name, cp1251("Переработка и консервирование мяса"));
}

TEST(TransitionKey, SaysSoForACodeNotInTheEdition)
{
    // Covers a well-formed code that does not exist, a code of the other edition, stray spaces
    // that must not be trimmed away, bytes that are not digits and an overlong input. The embedded
    // zero needs the explicit length 3, or the string would end at 01 and name a real code.
    const std::string absent[] = {"",
                                  "99.99",
                                  "01.11.11",
                                  " 01",
                                  "01 ",
                                  "A",
                                  std::string("01\0", 3),
                                  "\xFF\xFE",
                                  cp1251("ОКВЭД"),
                                  std::string(5000, '1')};
    for (const std::string &code : absent) {
        const okved::KeyAnswer answer = key().counterparts(Edition::ok2001(), code);
        EXPECT_FALSE(answer.inEdition) << code;
        EXPECT_FALSE(answer.withdrawn);
        EXPECT_TRUE(answer.name.empty());
        EXPECT_TRUE(answer.own.empty() && answer.throughSubCodes.empty());
        // The default limit is in force here, so an unknown code must not start a search for
        // similar names either.
        EXPECT_TRUE(answer.foundByName.empty());
    }
    // 01.11.11 is a code of 2014 only; 15.51.1 one of 2001 only.
    EXPECT_TRUE(key().counterparts(Edition::ok2014(), "01.11.11").inEdition);
    EXPECT_FALSE(key().counterparts(Edition::ok2014(), "15.51.1").inEdition);
}

} // namespace

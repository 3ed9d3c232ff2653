// SPDX-License-Identifier: MIT
// The per-code listing: each typed code with its name or its absence, its counterparts from the
// key in the other edition, and what the key does not say, told as such.
#include "core/codelisting.h"
#include "core/edition.h"
#include "core/encoding.h"
#include "core/table.h"
#include "core/transitionkey.h"
#include "cp1251.h"
#include "tests/builtin_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

using okved::Edition;

// Gives the lines CodeListing makes for text typed in UTF-8. The text is turned into Windows-1251
// first, while the lines that come back are compared with UTF-8 literals as they are. One key
// serves both directions: the edition passed in decides which end the codes are read from.
std::vector<std::string> listing(const std::string &typedUtf8, const Edition &edition)
{
    return okved::CodeListing(cp1251(typedUtf8), edition, key2001To2014());
}

// A heading holds an arrow too, but further in, so the test is on the start of the line.
// kNothingInKey also starts with the arrow and counts as a counterpart here; a caller that wants
// real codes must set it apart.
bool isCounterpart(const std::string &line)
{
    return line.starts_with("→ ");
}

// The edition the codes are typed in stands left of the arrow. The release date belongs to the
// 2014 title and moves with it, so the two headings are not plain mirror images.
const std::string kHeading2001 =
    "По кодам, ОК 029-2001 → ОК 029-2014 (ОКВЭД 2), ред. на 01.11.2025:";
const std::string kHeading2014 =
    "По кодам, ОК 029-2014 (ОКВЭД 2), ред. на 01.11.2025 → ОК 029-2001:";
// Compared as a whole with the last line of a listing, so a change of a single character in the
// wording shows up in the cases below.
const std::string kNotAVerdict = "Переходный ключ — это ключ, а не вердикт: где у кода несколько "
                                 "соответствий, подходящее зависит от того, чем на деле занимается "
                                 "предприятие.";
// Stands in place of counterparts and carries no edition label, which is why the label check in
// EveryCodeCarriesItsEdition has to pass it over.
const std::string kNothingInKey = "→ переходный ключ этому коду соответствий не даёт";
// A suffix, matched with ends_with; its leading space parts it from the name before it.
const std::string kFoundByName = " (найдено по названию, не по ключу)";

struct ListingCase {
    // Does double duty: PrintTo shows it when a case fails, and the name generator of the suite
    // turns it into the test's name, so it has to differ from case to case.
    const char *what;
    // The year that Edition::byId takes. The test dereferences the answer at once, so it must be
    // one byId knows, 2001 or 2014.
    int edition;
    std::string typed;
    // Lines that must come, in this order, though others may stand between them.
    std::vector<std::string> inOrder;
    bool notAVerdict; // the listing ends with the key's provenance note
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ListingCase. It makes a failure show the case's description instead of the raw bytes of the
// struct.
void PrintTo(const ListingCase &c, std::ostream *out)
{
    *out << c.what;
}

class CodeListingCases : public testing::TestWithParam<ListingCase> {};

// Checks the heading exactly, then walks the wanted lines with a cursor that moves forward only,
// and last looks at whether the closing note is there.
TEST_P(CodeListingCases, SaysEachCodeInOrder)
{
    const ListingCase &c = GetParam();
    const Edition &edition = *Edition::byId(c.edition);
    const std::vector<std::string> lines = listing(c.typed, edition);
    // Stops the test here on an empty listing, because front() and back() below need at least one
    // line.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), c.edition == 2001 ? kHeading2001 : kHeading2014);
    // The heading has been checked already, so the search starts with the line after it.
    auto at = lines.begin() + 1;
    for (const std::string &wanted : c.inOrder) {
        // Searching from the cursor and not from the beginning is what tests the order: a wanted
        // line that stands only before the one found last counts as missing.
        at = std::find(at, lines.end(), wanted);
        // Has to be fatal, as the step below must not go past the end.
        ASSERT_NE(at, lines.end()) << "missing or out of order: " << wanted;
        // Steps over the line just found, so that a line wanted twice must be there twice. For
        // "15.11.3 15.11.3" the code's line and its counterpart are each asked for two times, and
        // without this step the second request would match the first copy.
        ++at;
    }
    // Compares two truth values, so the note is required where the case says true and forbidden as
    // the last line where it says false.
    EXPECT_EQ(lines.back() == kNotAVerdict, c.notAVerdict);
}

// The kind of a counterpart, main or additional, is expected where the key gives a code several.
// With a single one, as for 15.11.3 or 74.20.36, the line ends after the name or with the
// withdrawal, and the closing note is not expected either. A listing made up of one miss, such as
// 47.91 typed for 2001, has no closing note. A typed 1.1 is reported as a miss and not read as
// 01.1.
INSTANTIATE_TEST_SUITE_P(
    Listings, CodeListingCases,
    testing::Values(
        ListingCase{"one code, its own target, then its sub-codes' targets",
                    2001,
                    "15.11",
                    {"ОКВЭД: 15.11 Производство мяса",
                     "→ ОКВЭД 2: 10.11 Переработка и консервирование мяса (основное соответствие)",
                     "→ ОКВЭД 2: 10.11.1 Производство мяса в охлажденном виде (основное "
                     "соответствие подкода ОКВЭД: 15.11.1)",
                     "→ ОКВЭД 2: 10.11.2 Производство пищевых субпродуктов в охлажденном виде "
                     "(дополнительное соответствие подкода ОКВЭД: 15.11.1)"},
                    true},
        ListingCase{"several targets, main first",
                    2001,
                    "15.88",
                    {"ОКВЭД: 15.88 Производство детского питания и диетических пищевых продуктов",
                     "→ ОКВЭД 2: 10.86 Производство детского питания и диетических пищевых "
                     "продуктов (основное соответствие)",
                     "→ ОКВЭД 2: 10.86.69 Производство прочих диетических пищевых продуктов "
                     "(дополнительное соответствие)"},
                    true},
        ListingCase{"misses keep their place in a list",
                    2001,
                    "1.1; 15.11.1, 99.99",
                    {"1.1 — нет такого кода в ОК 029-2001",
                     "ОКВЭД: 15.11.1 Производство мяса и пищевых субпродуктов крупного рогатого "
                     "скота, свиней, овец, коз, животных семейства лошадиных",
                     "99.99 — нет такого кода в ОК 029-2001"},
                    true},
        ListingCase{"a withdrawn target, the only one",
                    2001,
                    "74.20.36",
                    {"ОКВЭД: 74.20.36 Землеустройство",
                     "→ ОКВЭД 2: 71.12.46 Землеустройство (исключён из редакции)"},
                    false},
        ListingCase{
            "a withdrawn target among others",
            2001,
            "11.10.1",
            {"→ ОКВЭД 2: 06.10 Добыча нефти и нефтяного (попутного) газа (основное "
             "соответствие)",
             "→ ОКВЭД 2: 06.10.4 (исключён изменением 3/2015; дополнительное соответствие)"},
            true},
        ListingCase{"repeats listed again",
                    2001,
                    "15.11.3 15.11.3",
                    {"ОКВЭД: 15.11.3 Производство пищевых животных жиров",
                     "→ ОКВЭД 2: 10.11.5 Производство животных жиров",
                     "ОКВЭД: 15.11.3 Производство пищевых животных жиров",
                     "→ ОКВЭД 2: 10.11.5 Производство животных жиров"},
                    false},
        ListingCase{"the other way, main rows first",
                    2014,
                    "10.11",
                    {"ОКВЭД 2: 10.11 Переработка и консервирование мяса",
                     "→ ОКВЭД: 15.11 Производство мяса (основное соответствие)"},
                    true},
        ListingCase{
            "the other way, a main row brought before an earlier also row",
            2014,
            "01.30",
            {"ОКВЭД 2: 01.30 Выращивание рассады",
             "→ ОКВЭД: 01.12.2 Декоративное садоводство и производство продукции питомников "
             "(основное соответствие)",
             "→ ОКВЭД: 01.12 Овощеводство; декоративное садоводство и производство продукции "
             "питомников (дополнительное соответствие)"},
            true},
        ListingCase{"the other way, a code the same string names differently",
                    2014,
                    "62.01",
                    {"ОКВЭД 2: 62.01 Разработка компьютерного программного обеспечения",
                     "→ ОКВЭД: 72.20 Разработка программного обеспечения и консультирование в "
                     "этой области"},
                    false},
        ListingCase{"the other way, a withdrawn code typed",
                    2014,
                    "71.12.46",
                    {"ОКВЭД 2: 71.12.46 Землеустройство (исключён из редакции)",
                     "→ ОКВЭД: 74.20.36 Землеустройство"},
                    false},
        ListingCase{"the other way, a miss says the release",
                    2014,
                    "2 10.11.1",
                    {"2 — нет такого кода в ОК 029-2014 (ОКВЭД 2), ред. на 01.11.2025",
                     "ОКВЭД 2: 10.11.1 Производство мяса в охлажденном виде"},
                    true},
        ListingCase{"a miss that is a code of the other edition says what it names there",
                    2001,
                    "47.91",
                    {"47.91 — нет такого кода в ОК 029-2001; в ОК 029-2014 (ОКВЭД 2), ред. на "
                     "01.11.2025 (значение этого кода там, не соответствие): ОКВЭД 2: 47.91 "
                     "Торговля розничная по почте или по информационно-коммуникационной сети "
                     "Интернет"},
                    false},
        ListingCase{"a miss that is withdrawn from the other edition says so",
                    2001,
                    "06.10.4",
                    {"06.10.4 — нет такого кода в ОК 029-2001; в ОК 029-2014 (ОКВЭД 2), ред. на "
                     "01.11.2025 (значение этого кода там, не соответствие): ОКВЭД 2: 06.10.4 "
                     "(исключён изменением 3/2015)"},
                    false},
        ListingCase{"a withdrawn code whose name is not known",
                    2014,
                    "06.10.4",
                    {"ОКВЭД 2: 06.10.4 (исключён изменением 3/2015)",
                     "→ ОКВЭД: 11.10.12 Разделение и извлечение фракций из нефтяного (попутного) "
                     "газа (основное соответствие)",
                     "→ ОКВЭД: 11.10.1 Добыча сырой нефти и нефтяного (попутного) газа; "
                     "извлечение фракций из нефтяного (попутного) газа (дополнительное "
                     "соответствие)"},
                    true}),
    [](const testing::TestParamInfo<ListingCase> &info) {
        // GoogleTest takes letters, digits and underscores in the name of a parameterized test and
        // wants the names unique. "several targets, main first" becomes
        // "several_targets__main_first"; two descriptions that differ in punctuation alone would
        // collide.
        std::string name = info.param.what;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

// Letters alone and separators alone both hold no code, and then not even the heading is written.
// A caller can therefore tell from an empty listing that nothing was typed.
TEST(CodeListing, NoCodeTypedNoLines)
{
    EXPECT_TRUE(listing("abc", Edition::ok2001()).empty());
    EXPECT_TRUE(listing("  ,; ", Edition::ok2014()).empty());
}

// The codes whose own key rows give nothing. Where their sub-codes' rows give something, those
// come straight after the code's line, and nothing is guessed; only where the key gives nothing
// at all is that said and the word search's names offered, each said to be found by name.
TEST(CodeListing, KeyRowsOfSubCodesComeBeforeAnyGuess)
{
    // keyGivesNothing chooses between the two outcomes checked below: the message with guesses
    // after it, or lines that come through sub-codes.
    struct Case {
        int edition;
        const char *code;
        bool keyGivesNothing;
    };
    for (const Case &c :
         {Case{2001, "15.51.1", false}, Case{2001, "31.2", false}, Case{2014, "47.91", false},
          Case{2001, "60.10.2", true}, Case{2001, "61.20.4", true}}) {
        // The checks below share one loop body, so the code is added to each failure message to
        // tell which round it came from.
        SCOPED_TRACE(c.code);
        const std::vector<std::string> lines = listing(c.code, *Edition::byId(c.edition));
        // The heading, the code's own line and at least one line under it. Fatal, since lines[2]
        // is read below.
        ASSERT_GE(lines.size(), 3u);
        const auto nothing = std::find(lines.begin(), lines.end(), kNothingInKey);
        // Points at the first line found by name, or at the end if there is none; both branches
        // below depend on that difference.
        const auto guess = std::find_if(lines.begin(), lines.end(), [](const std::string &line) {
            return line.ends_with(kFoundByName);
        });
        if (c.keyGivesNothing) {
            // Index 0 is the heading and index 1 the code's own line, so the message has to be at
            // index 2.
            EXPECT_EQ(nothing - lines.begin(), 2) << "straight after the code's own line";
            // Fatal, because the loop below dereferences guess.
            ASSERT_NE(guess, lines.end());
            EXPECT_EQ(guess - nothing, 1);
            // Walks the unbroken run of guesses. Both cases that get here are typed in the 2001
            // edition, so the label expected is that of the 2014 one.
            for (auto line = guess; line != lines.end() && line->ends_with(kFoundByName); ++line)
                EXPECT_TRUE(line->starts_with("→ ОКВЭД 2: ")) << *line;
        } else {
            EXPECT_EQ(nothing, lines.end());
            // The streamed *guess is evaluated only when the check fails, and in that event it
            // points at a real line.
            EXPECT_EQ(guess, lines.end()) << *guess;
            // The line right after the code's own must say that it comes through a sub-code.
            EXPECT_NE(lines[2].find("подкода"), std::string::npos) << lines[2];
        }
        // The closing bracket matters in the searched text: it matches a main counterpart of the
        // code itself, while "(основное соответствие подкода ...)" goes through. None of these
        // codes has a key row of its own, so the bare form would be a false claim.
        for (const std::string &line : lines)
            EXPECT_EQ(line.find("(основное соответствие)"), std::string::npos) << line;
        // adjacent_find sees neighbours only, so equal lines have to be brought together first. A
        // copy is sorted, which leaves the listing in its own order.
        std::vector<std::string> sorted(lines.begin(), lines.end());
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a repeat";
    }
}

// What is said after a counterpart, in the listing and in the tree window's pane alike.
TEST(CodeListing, NotesACounterpartsWithdrawalKindAndSubCode)
{
    // 11.10.1 covers several kinds of note in one answer: a counterpart in force, a withdrawn one,
    // and those reached through sub-codes.
    const okved::KeyAnswer answer = key2001To2014().counterparts(Edition::ok2001(), "11.10.1");
    ASSERT_GE(answer.own.size(), 2u);
    // The withdrawal comes first and the kind second, in one pair of brackets with a semicolon
    // between them.
    EXPECT_EQ(okved::CounterpartNote(answer.own[1], Edition::ok2001(), true),
              " (исключён изменением 3/2015; дополнительное соответствие)");
    ASSERT_FALSE(answer.throughSubCodes.empty());
    // The sub-code is named with the label of the edition asked from, here 2001, and not with that
    // of the counterpart's edition.
    EXPECT_EQ(okved::CounterpartNote(answer.throughSubCodes[0], Edition::ok2001(), true),
              " (основное соответствие подкода ОКВЭД: 11.10.11)");
    // With false as the last argument the kind is left out. This counterpart is neither withdrawn
    // nor reached through a sub-code, so nothing remains and the note is empty, without stray
    // brackets.
    EXPECT_EQ(okved::CounterpartNote(answer.own[0], Edition::ok2001(), false), "");
}

// Every code of both editions at once: each typed code has its line, with its edition's label and
// its own name, and every line under it names a code of the other edition with that one's label.
TEST(CodeListing, EveryCodeCarriesItsEdition)
{
    const okved::TransitionKey &key = key2001To2014();
    // Runs the key from each of its ends, so both directions are held to the same rule.
    for (const Edition *edition : {&key.oldEdition(), &key.newEdition()}) {
        SCOPED_TRACE(edition->id());
        const std::string ownLabel = okved::cp1251ToUtf8(edition->codeLabel()) + ": ";
        const std::string otherLabel =
            "→ " + okved::cp1251ToUtf8(key.otherEnd(*edition).codeLabel()) + ": ";
        // All codes of the edition in one string, parted by spaces, as if somebody had typed the
        // whole classifier.
        std::string typed;
        std::vector<std::string> expected;
        for (const std::string_view line : edition->table().lines()) {
            typed.append(okved::codeOf(line)).append(" ");
            // The expected line is built from the table itself: label, code, a space, name. Table
            // text is Windows-1251 and has to be converted before it is compared.
            expected.push_back(ownLabel + std::string(okved::codeOf(line)) + " "
                               + okved::cp1251ToUtf8(okved::nameOf(line)));
        }
        // Calls CodeListing directly and not through listing(), since the codes come from the
        // table and need no conversion from UTF-8.
        const std::vector<std::string> lines = okved::CodeListing(typed, *edition, key);
        std::vector<std::string> codeLines;
        // Starts at 1 to leave the heading out. Were the listing empty, the loop would not run and
        // the comparison at the end would fail.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::string &line = lines[i];
            if (isCounterpart(line)) {
                if (line != kNothingInKey) {
                    EXPECT_TRUE(line.starts_with(otherLabel)) << line;
                }
            } else if (line != kNotAVerdict) {
                // Takes in whatever is neither a counterpart nor the closing note, so a line of an
                // unforeseen kind also ends up here and breaks the comparison below.
                codeLines.push_back(line);
            }
        }
        // Comparing whole vectors checks the number of the codes' lines, their text and their
        // order at once.
        EXPECT_EQ(codeLines, expected);
    }
}

} // namespace

// SPDX-License-Identifier: MIT
// The two editions as values: the 2014 table built from Rosstat's file must read exactly as the
// oracle file does, and each edition must answer in its own names.
#include "core/codeindex.h"
#include "core/edition.h"
#include "core/search.h"
#include "core/table.h"
#include "core/transitionkey.h"
#include "core/utils.h"
#include "cp1251.h"
#include "tests/builtin_key.h"
#include "tsv_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

using okved::Edition;

// Returns a reference to the one 2014 edition. Tests below compare its address, so it must not
// become a copy.
const Edition &ok2014()
{
    return Edition::ok2014();
}

// "XX.XX.X" for "01.11.1": the level a code's digits and dots spell.
std::string shapeOf(std::string_view code)
{
    // Replaces digits and leaves all other characters, so a stray letter or space in a code would
    // give a shape of its own and be noticed.
    std::string shape(code);
    for (char &c : shape) {
        if (c >= '0' && c <= '9')
            c = 'X';
    }
    return shape;
}

// Walks the oracle file with two counters, one for lines of the table and one for sections. A
// section's row carries no code and moves only the second, so the first also says where a section
// should begin.
TEST(Edition2014, ReadsAsTheOracleFileRowForRow)
{
    const auto rows = readTsvRows(OKVED_2014_ORACLE);
    const okved::ClassifierTable &table = ok2014().table();
    const auto sections = ok2014().sections();
    std::size_t line = 0;
    std::size_t section = 0;
    for (const auto &row : rows) {
        ASSERT_EQ(row.size(), 3u);
        // The columns are section letter, code and name; an empty code marks the row that opens a
        // section.
        if (row[1].empty()) {
            ASSERT_LT(section, sections.size());
            EXPECT_EQ(sections[section].letter, row[0]);
            EXPECT_EQ(sections[section].title, row[2]);
            // As many code rows as have been read so far come before this section, so that number
            // is the index of its first line.
            EXPECT_EQ(sections[section].firstLine, line) << row[0];
            if (section > 0) {
                // endLine is one past the last line, so a section must end exactly where the next
                // begins, with no gap or overlap.
                EXPECT_EQ(sections[section - 1].endLine, line) << row[0];
            }
            ++section;
            continue;
        }
        ASSERT_LT(line, table.count());
        const std::string_view text = table.line(line);
        // The code field is ten characters wide: a space, the code, then spaces up to the width. "
        // 01" gets seven of them and " 01.11.11" just one.
        std::string codeField = " " + row[1];
        codeField.resize(10, ' ');
        EXPECT_EQ(text.substr(0, 10), codeField) << row[1];
        EXPECT_EQ(text.substr(10), row[2]) << "the name starts in column 11: " << row[1];
        const okved::Record &record = table.record(line);
        EXPECT_EQ(record.code, row[1]);
        EXPECT_EQ(record.name, row[2]) << row[1];
        // Each record points back to its section, and the letter in the code's own row says which
        // it should be.
        const okved::Section *holder = record.section;
        ASSERT_NE(holder, nullptr) << row[1];
        EXPECT_EQ(holder->letter, row[0]) << row[1];
        // Reached for code rows alone, as section rows leave the loop body earlier.
        ++line;
    }
    // The loop shows that the file's rows are in the table; this shows that the table has none
    // beyond them.
    EXPECT_EQ(line, table.count());
    EXPECT_EQ(line, 3022u);
    // Fatal, since back() below needs a section to look at.
    ASSERT_EQ(section, sections.size());
    EXPECT_EQ(sections.size(), 21u);
    // A section's end is checked when the next one opens, which leaves the last to be checked
    // here.
    EXPECT_EQ(sections.back().endLine, table.count());
}

TEST(Edition2014, HasTheCodesOfEachShapeTheEditionHas)
{
    std::map<std::string, std::size_t> counts;
    for (const std::string_view line : ok2014().table().lines())
        ++counts[shapeOf(okved::codeOf(line))];
    // Comparing whole maps also fails on a shape that is not listed. The numbers add up to the
    // table's size: 88 + 272 + 623 + 1282 + 757 = 3022.
    const std::map<std::string, std::size_t> expected{
        {"XX", 88}, {"XX.X", 272}, {"XX.XX", 623}, {"XX.XX.X", 1282}, {"XX.XX.XX", 757}};
    EXPECT_EQ(counts, expected);
}

TEST(Editions, AreNamedWithTheirRelease)
{
    const Edition &ok2001 = Edition::ok2001();
    EXPECT_EQ(ok2001.id(), 2001);
    EXPECT_EQ(ok2001.title(), cp1251("ОК 029-2001"));
    // The 2001 edition shows no release, so its full title equals the plain one; for 2014 the
    // release follows after a comma.
    EXPECT_EQ(ok2001.fullTitle(), cp1251("ОК 029-2001"));
    EXPECT_EQ(ok2001.codeLabel(), cp1251("ОКВЭД"));
    EXPECT_EQ(ok2014().id(), 2014);
    EXPECT_EQ(ok2014().title(), cp1251("ОК 029-2014 (ОКВЭД 2)"));
    EXPECT_EQ(ok2014().release(), cp1251("ред. на 01.11.2025"));
    EXPECT_EQ(ok2014().fullTitle(), cp1251("ОК 029-2014 (ОКВЭД 2), ред. на 01.11.2025"));
    EXPECT_EQ(ok2014().codeLabel(), cp1251("ОКВЭД 2"));
    EXPECT_EQ(ok2001.thesaurusPart(), okved::kThesaurusPart2001);
    EXPECT_EQ(ok2014().thesaurusPart(), okved::kThesaurusPart2014);

    // The key between them is each one's, leading to the other.
    for (const Edition *edition : {&ok2001, &ok2014()}) {
        ASSERT_EQ(edition->keys().size(), 1u);
        // Addresses are compared: both editions must hand out the very same key object, not equal
        // copies.
        EXPECT_EQ(edition->keys().front(), &key2001To2014());
    }
    const okved::TransitionKey &key = key2001To2014();
    // The 2014 edition no longer holds some of the key's targets; the 2001 one has lost none.
    EXPECT_TRUE(ok2014().lostCodes());
    EXPECT_FALSE(ok2001.lostCodes());
    // otherEnd goes by the edition it is given, so the key leads from either side to the opposite
    // one.
    EXPECT_EQ(&key.otherEnd(ok2001), &ok2014());
    EXPECT_EQ(&key.otherEnd(ok2014()), &ok2001);
    EXPECT_EQ(Edition::byId(2001), &ok2001);
    EXPECT_EQ(Edition::byId(2014), &ok2014());
    // An unknown id gives a null pointer and no fallback edition, also for near misses such as a
    // negative year or one digit too many.
    for (const int unknown : {0, 2007, -2014, 20014})
        EXPECT_EQ(Edition::byId(unknown), nullptr) << unknown;
    ASSERT_EQ(Edition::all().size(), 2u);
    // The order of the list matters as well: 2001 comes first.
    EXPECT_EQ(Edition::all().front(), &ok2001);
}

TEST(Editions, The2001OneIsTheBuiltInTableUnchanged)
{
    const Edition &ok2001 = Edition::ok2001();
    // The same objects, not equal ones, so code that uses the built-in table and code that goes
    // through the edition see one set of lines.
    EXPECT_EQ(&ok2001.table(), &okved::ClassifierTable::builtIn());
    EXPECT_EQ(&ok2001.search(), &okved::WordSearch::builtIn());
}

// The lettered sections of OK 029-2001 are the data file's, row for row, over the lines of its
// classes: a section's subsections follow it, and one that only repeats its section (AA, BA …)
// is left out of the tree.
TEST(Edition2001, HasTheSectionsOfTheDataFile)
{
    const Edition &ok2001 = Edition::ok2001();
    const okved::ClassifierTable &table = ok2001.table();
    const auto sections = ok2001.sections();
    // The class is the number in the first two characters: 15 for "15.11.1".
    const auto classOf = [](std::string_view code) { return std::stoi(std::string(code, 0, 2)); };
    // Checks a grouping against its row, where columns 2 and 3 hold the first and last class, both
    // included. Each line of the table is tested, not just those inside, so a grouping that is too
    // wide fails as surely as one too narrow.
    const auto holdsItsClasses = [&](const okved::Section &grouping, const auto &row) {
        // A fatal check inside a lambda leaves the lambda alone; the test goes on with the next
        // row.
        ASSERT_LT(grouping.firstLine, grouping.endLine) << row[0];
        for (std::size_t line = 0; line < table.count(); ++line) {
            const int group = classOf(okved::codeOf(table.line(line)));
            const bool inRange = group >= std::stoi(row[2]) && group <= std::stoi(row[3]);
            EXPECT_EQ(line >= grouping.firstLine && line < grouping.endLine, inRange)
                << row[0] << " " << okved::codeOf(table.line(line));
        }
    };
    std::size_t section = 0;
    std::size_t subsection = 0;
    std::size_t leftOut = 0;
    for (const auto &row : readTsvRows(OKVED_SECTIONS_2001)) {
        ASSERT_EQ(row.size(), 5u);
        if (row[1] == "section") {
            ASSERT_LT(section, sections.size());
            EXPECT_EQ(sections[section].letter, row[0]);
            EXPECT_EQ(sections[section].title, row[4]);
            holdsItsClasses(sections[section], row);
            ++section;
            // Subsections are counted within their section, so the index starts again with each
            // one.
            subsection = 0;
            continue;
        }
        // A subsection's row is matched to the section read last, so one must have come before it.
        ASSERT_GT(section, 0u);
        const okved::Section &holder = sections[section - 1];
        // The edition holds no subsections here, which is right only if the row repeats the
        // section's title; otherwise a real subsection would have been lost.
        if (holder.subsections.empty()) {
            EXPECT_EQ(row[4], holder.title) << row[0];
            ++leftOut;
            continue;
        }
        ASSERT_LT(subsection, holder.subsections.size()) << row[0];
        const okved::Section &sub = holder.subsections[subsection++];
        EXPECT_EQ(sub.letter, row[0]);
        EXPECT_EQ(sub.title, row[4]);
        EXPECT_TRUE(sub.subsections.empty());
        holdsItsClasses(sub, row);
        // Starts out false so that the true expected below can only have been written by the call.
        bool isSubsection = false;
        EXPECT_EQ(ok2001.sectionOfLetter(sub.letter, &isSubsection), &sub);
        EXPECT_TRUE(isSubsection) << row[0];
    }
    EXPECT_EQ(section, sections.size());
    EXPECT_EQ(sections.size(), 17u);
    // 17 sections less the two that have real subsections, C and D, leave 15, each with one row
    // that repeats it.
    EXPECT_EQ(leftOut, 15u);
    EXPECT_EQ(sections[2].subsections.size(), 2u);  // C: CA, CB
    EXPECT_EQ(sections[3].subsections.size(), 14u); // D: DA to DN
    EXPECT_EQ(ok2001.table().record(0).section, &sections.front());
    // Starts out true this time, to show that the call also writes false for a section.
    bool isSubsection = true;
    EXPECT_EQ(ok2001.sectionOfLetter("Q", &isSubsection), &sections.back());
    EXPECT_FALSE(isSubsection);
    // AA stands in the data file but is left out of the edition, so its letters find nothing; a
    // class number is not a letter at all.
    EXPECT_EQ(ok2001.sectionOfLetter("AA"), nullptr);
    EXPECT_EQ(ok2001.sectionOfLetter("01"), nullptr);
    // The three levels by pieces are shown as they always were, without sections.
    EXPECT_TRUE(ok2001.treeShape(okved::TreeLevels::ThreePieces).sections.empty());
    EXPECT_EQ(ok2001.treeShape(okved::TreeLevels::Standard).sections.size(), 17u);
}

// One typed string with the edition it is decoded in. The same code can stand twice with different
// names, as 15.11 does: meat in 2001, leather in 2014.
struct DecodeCase {
    int edition;
    // Passed on without conversion, unlike the expected text, so it is kept to ASCII.
    const char *typed;
    const char *expected; // UTF-8
};

void PrintTo(const DecodeCase &decode, std::ostream *out)
{
    *out << decode.edition << " \"" << decode.typed << '"';
}

class DecodesInItsEdition : public testing::TestWithParam<DecodeCase> {};

// Decodes each input twice, by scanning the table and through the code index, and holds the two to
// the same bytes.
TEST_P(DecodesInItsEdition, BothByScanAndByIndex)
{
    const Edition &edition = *Edition::byId(GetParam().edition);
    // A start value that no case expects. An input with text but no matching code, such as "A",
    // must replace it with an empty string, so leaving the result alone would fail.
    std::string scanned = "untouched";
    std::string indexed = "untouched";
    okved::DecodeCodes(GetParam().typed, edition.table(), scanned);
    okved::DecodeCodes(GetParam().typed, edition.codeIndex(), indexed);
    EXPECT_EQ(scanned, cp1251(GetParam().expected));
    EXPECT_EQ(indexed, scanned);
}

// In "01.11.11;99.00" the first match is cut down to its name, and the second keeps its whole
// line, code field included. That line begins with a space, hence the two spaces after the comma.
INSTANTIATE_TEST_SUITE_P(
    SameCodeOtherName, DecodesInItsEdition,
    testing::Values(
        DecodeCase{2001, "15.11", "Производство мяса"},
        DecodeCase{2014, "15.11", "Дубление и выделка кожи, выделка и крашение меха"},
        DecodeCase{2001, "72.20",
                   "Разработка программного обеспечения и консультирование в этой области"},
        DecodeCase{2014, "72.20",
                   "Научные исследования и разработки в области общественных и гуманитарных наук"},
        // The first and the last line; an eight-character code fills the code field.
        DecodeCase{2014, "01",
                   "Растениеводство и животноводство, охота и предоставление "
                   "соответствующих услуг в этих областях"},
        DecodeCase{2014, "99.00", "Деятельность экстерриториальных организаций и органов"},
        DecodeCase{2014, "01.11.11", "Выращивание пшеницы"},
        DecodeCase{2014, "01.11.11;99.00",
                   "Выращивание пшеницы,  99.00    Деятельность "
                   "экстерриториальных организаций и органов"},
        // A section letter separates codes: sections are not lines of the table.
        DecodeCase{2014, "A", ""}, DecodeCase{2014, "A 01.11.11", "Выращивание пшеницы"},
        DecodeCase{2014, "01.11.111", ""}));

TEST(Edition2014, ListsCodesInCodeOrderWhereRosstatDoesNot)
{
    const auto first = ok2014().lineOfCode("14.11.1");
    const auto second = ok2014().lineOfCode("14.11.2");
    // Fatal, as both are dereferenced in the next check.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first + 1, *second);
    const auto &lines = ok2014().table().lines();
    // Strictly less, so a code listed twice fails too. Plain string order puts a code before its
    // sub-codes, since a prefix sorts first: 01.1, then 01.11, then 01.11.1.
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_LT(okved::codeOf(lines[i - 1]), okved::codeOf(lines[i])) << i;
}

TEST(Editions, FindTheLineOfACodeAndTheCodesBelowIt)
{
    for (const Edition *edition : Edition::all()) {
        const okved::ClassifierTable &table = edition->table();
        // Looking up the code of a line must lead back to that line, which also means that no two
        // lines share a code.
        for (std::size_t line = 0; line < table.count(); ++line)
            ASSERT_EQ(edition->lineOfCode(okved::codeOf(table.line(line))), line);
        for (const std::string_view code : {"01.1", "45", "99.0", "15.11.1"}) {
            // The expected answer comes from a plain scan of the whole table: the lines whose code
            // is longer and starts with the one asked for.
            std::vector<std::size_t> expected;
            for (std::size_t line = 0; line < table.count(); ++line) {
                const std::string_view other = okved::codeOf(table.line(line));
                if (other.size() > code.size() && other.starts_with(code))
                    expected.push_back(line);
            }
            // A code the edition does not hold has no sub-codes, even if longer codes begin with
            // the same characters.
            if (!edition->lineOfCode(code))
                expected.clear();
            EXPECT_EQ(edition->subCodeLines(code), expected) << edition->id() << ' ' << code;
        }
        // Lookup is exact: no trimming of spaces, no section letters. The length 3 is given
        // outright so that the zero byte belongs to the string, and the last one is a byte outside
        // ASCII.
        for (const std::string_view absent :
             {std::string_view(""), std::string_view("A"), std::string_view(" 01"),
              std::string_view("01 "), std::string_view("01\0", 3), std::string_view("\xFF")}) {
            EXPECT_FALSE(edition->lineOfCode(absent));
            EXPECT_TRUE(edition->subCodeLines(absent).empty());
        }
    }
    EXPECT_EQ(ok2014().subCodeLines("01.11").size(), 14u);
}

TEST(Edition2014, SearchesItsOwnNames)
{
    // The words are part of the 2014 name of 15.11. In 2001 the same code names meat production,
    // so finding it here shows that the search runs over this edition's names.
    const okved::SearchResult result = ok2014().search().find(cp1251("выделка кожи"), 5);
    std::vector<std::string_view> codes;
    for (const okved::SearchHit &hit : result.hits)
        codes.push_back(okved::codeOf(ok2014().table().line(hit.line)));
    // Asks that the code is among the hits and leaves its rank open.
    EXPECT_NE(std::find(codes.begin(), codes.end(), "15.11"), codes.end());
}

} // namespace

TEST(Editions, ShowTheirTreesInTheLevelsTheyOffer)
{
    using okved::TreeLevels;
    using okved::TreeOrder;
    const Edition &old = Edition::ok2001();
    const Edition &current = Edition::ok2014();
    // The first level offered is the one shown by default, and for 2001 that is the three pieces.
    EXPECT_EQ(old.treeLevels().front(), TreeLevels::ThreePieces);
    EXPECT_EQ(current.treeLevels().size(), 1u);

    // The 2001 tree by default is the one BuildTree has always made.
    const auto classic = old.tree(TreeOrder::ByCode, TreeLevels::ThreePieces);
    const auto built = okved::BuildTree(old.table(), TreeOrder::ByCode);
    ASSERT_EQ(classic.size(), built.size());
    EXPECT_EQ(classic.front().caption, built.front().caption);

    // By the standard's levels 10.10 hangs under 10.1 in 2001, under subsection CA of section C.
    const auto standard = old.tree(TreeOrder::ByCode, TreeLevels::Standard);
    // The 17 sections are the roots here; the size is checked before the third of them is taken.
    ASSERT_EQ(standard.size(), 17u);
    const okved::TreeNode &mining = standard.at(2);
    ASSERT_EQ(mining.code, "C");
    ASSERT_FALSE(mining.children.empty());
    EXPECT_EQ(mining.children.front().code, "CA");
    const auto &fuels = mining.children.front().children;
    // The class is looked up by its code because its place among the children of CA is not what is
    // being tested.
    const auto coal = std::find_if(fuels.begin(), fuels.end(),
                                   [](const okved::TreeNode &node) { return node.code == "10"; });
    ASSERT_NE(coal, fuels.end());
    ASSERT_FALSE(coal->children.empty());
    EXPECT_EQ(coal->children.front().code, "10.1");
    ASSERT_FALSE(coal->children.front().children.empty());
    // The whole path is C, CA, 10, 10.1, 10.10, one level for each step of the standard.
    EXPECT_EQ(coal->children.front().children.front().code, "10.10");

    // The 2014 tree stands under its 21 sections whatever levels are asked for.
    for (const TreeLevels levels : {TreeLevels::ThreePieces, TreeLevels::Standard}) {
        // The 2014 edition offers a single set of levels, yet a request for the other must still
        // give the tree under its sections and not an empty one.
        const auto sections = current.tree(TreeOrder::ByCode, levels);
        ASSERT_EQ(sections.size(), current.sections().size());
        EXPECT_EQ(sections.front().code, "A");
        EXPECT_EQ(sections.front().children.front().code, "01");
        EXPECT_EQ(current.treeShape(levels).codeLabel, current.codeLabel());
    }
}

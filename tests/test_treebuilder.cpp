// SPDX-License-Identifier: MIT
#include "core/edition.h"
#include "core/encoding.h"
#include "core/table.h"
#include "core/treebuilder.h"
#include "cp1251.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

namespace {

using okved::TreeLevels;
using okved::TreeNode;
using okved::TreeOrder;
using okved::TreeShape;

const okved::ClassifierTable &builtIn()
{
    return okved::ClassifierTable::builtIn();
}

// The 2014 edition as published (section, code, name in UTF-8; a section's row has no code), read
// into the table's line layout and Windows-1251, with its sections over the table's lines.
class Edition2014 {
public:
    // Works in two passes because of the views it hands out: the rows are read until every string
    // has its final place, and only then are the table and the sections built over those strings.
    Edition2014()
    {
        std::ifstream file(OKVED_2014_TSV);
        // A stream that fails to open does not throw by itself. Without this check the loop would
        // read nothing and the tests would run against an empty table.
        if (!file)
            throw std::runtime_error("cannot read " + std::string(OKVED_2014_TSV));
        std::string row;
        std::getline(file, row); // the header
        std::string utf8;
        std::vector<std::size_t> firstLines;
        while (std::getline(file, row)) {
            std::istringstream fields(row);
            std::string letter, code, name;
            std::getline(fields, letter, '\t');
            std::getline(fields, code, '\t');
            // The name is whatever is left of the row, so a tab inside it would stay part of it.
            std::getline(fields, name);
            if (code.empty()) {
                m_letters.push_back(letter);
                m_titles.push_back(cp1251(name));
                firstLines.push_back(m_sectionOfLine.size());
                continue;
            }
            std::string field = " " + code;
            // Pads the code field so that each name starts at column 10: " 01.11" gets four
            // spaces. The longest code shape, XX.XX.XX, takes 9 characters with its leading space,
            // so one space still parts it from the name.
            field.resize(10, ' ');
            utf8 += field + name + "\n";
            m_sectionOfLine.push_back(letter);
        }
        m_text = cp1251(utf8);
        // The table must be made after m_text has its final value, since it keeps pointing into
        // that string.
        m_table.emplace(m_text);
        // Closes the last section. Every section ends where the next begins, so the loop below
        // reads firstLines[section + 1] even for the last one.
        firstLines.push_back(m_sectionOfLine.size());
        // Runs only once m_letters and m_titles have stopped growing. A push_back that reallocated
        // them would move the strings away from under the sections that refer to them.
        for (std::size_t section = 0; section < m_letters.size(); ++section)
            m_sections.push_back({m_letters[section], m_titles[section], firstLines[section],
                                  firstLines[section + 1]});
    }
    // The sections and the table point into the strings held here.
    Edition2014(const Edition2014 &) = delete;
    // Declaring the copy operations also suppresses the implicit moves, so an object stays where
    // it was built.
    Edition2014 &operator=(const Edition2014 &) = delete;

    const okved::ClassifierTable &table() const { return *m_table; }
    const std::vector<okved::Section> &sections() const { return m_sections; }
    // Takes a zero-based table line, not a row of the source file, and throws std::out_of_range
    // past the last one.
    const std::string &sectionOfLine(std::size_t line) const { return m_sectionOfLine.at(line); }
    TreeShape shape() const { return {TreeLevels::Standard, kLabel2014, m_sections}; }

    // Written as Windows-1251 bytes because it goes into captions as it is. The space after \xC4
    // also ends that escape, which would otherwise take in the digit 2.
    static constexpr std::string_view kLabel2014 = "\xCE\xCA\xC2\xDD\xC4 2"; // "ОКВЭД 2"

private:
    std::string m_text;
    std::vector<std::string> m_letters;
    std::vector<std::string> m_titles;
    // One letter per table line, in table order. While the file is being read, its size also
    // serves as the number of the next table line.
    std::vector<std::string> m_sectionOfLine;
    std::vector<okved::Section> m_sections;
    // Optional because the text it reads is ready only inside the constructor body. Members are
    // destroyed in reverse order, so standing last it goes before the text it points into.
    std::optional<okved::ClassifierTable> m_table;
};

// The file is read once, at the first call, and the result is shared by the tests. If reading
// throws, the static stays uninitialised and the next call tries again.
const Edition2014 &edition2014()
{
    static const Edition2014 edition;
    return edition;
}

// Takes the given nodes only, without their children, and converts to UTF-8 so that the results
// compare with the literals in this source.
std::vector<std::string> captions(const std::vector<TreeNode> &nodes)
{
    std::vector<std::string> out;
    for (const TreeNode &node : nodes)
        out.push_back(okved::cp1251ToUtf8(node.caption));
    return out;
}

std::vector<std::string> codes(const std::vector<TreeNode> &nodes)
{
    std::vector<std::string> out;
    for (const TreeNode &node : nodes)
        out.push_back(node.code);
    return out;
}

// Returns a reference into `nodes`, so the tree must outlive it. A missing code throws instead of
// giving a null, which lets calls be nested to walk down several levels.
const TreeNode &child(const std::vector<TreeNode> &nodes, std::string_view code)
{
    for (const TreeNode &node : nodes)
        if (node.code == code)
            return node;
    throw std::out_of_range(std::string(code));
}

std::vector<std::size_t> countPerLevel(const std::vector<TreeNode> &forest)
{
    std::vector<std::size_t> counts;
    // A std::function and not a plain lambda, because the body has to call itself by name.
    const std::function<void(const std::vector<TreeNode> &, std::size_t)> walk =
        [&](const std::vector<TreeNode> &nodes, std::size_t level) {
            // Without this return, the childless nodes of the deepest level would add a trailing
            // zero, and {60, 731, 1051} would come out with a fourth element. An empty forest
            // gives an empty vector.
            if (nodes.empty())
                return;
            if (counts.size() <= level)
                counts.resize(level + 1);
            counts[level] += nodes.size();
            for (const TreeNode &node : nodes)
                walk(node.children, level + 1);
        };
    walk(forest, 0);
    return counts;
}

// Each node's parent's code by its own code ("" for a root).
std::map<std::string, std::string> parentsOf(const std::vector<TreeNode> &forest)
{
    std::map<std::string, std::string> parents;
    const std::function<void(const std::vector<TreeNode> &, const std::string &)> walk =
        [&](const std::vector<TreeNode> &nodes, const std::string &parent) {
            for (const TreeNode &node : nodes) {
                // emplace refuses a key it already holds, so a code that stands at two places in
                // the tree fails the calling test. The map keeps the first parent found.
                EXPECT_TRUE(parents.emplace(node.code, parent).second) << "twice: " << node.code;
                walk(node.children, node.code);
            }
        };
    walk(forest, "");
    return parents;
}

// The codes from a root down to the node of `code`, given each node's parent.
std::vector<std::string> pathTo(const std::map<std::string, std::string> &parents,
                                const std::string &code)
{
    std::vector<std::string> path;
    // Climbs from the node to its root, putting each code in front: 01.11, 01.1, 01, A. It stops
    // at the "" that parentsOf gives a root; a code not in the map throws from at().
    for (std::string at = code; !at.empty(); at = parents.at(at))
        path.insert(path.begin(), at);
    return path;
}

// Builds the whole parent map for a single path. Code that asks for many paths should build the
// map once and call the other overload.
std::vector<std::string> pathTo(const std::vector<TreeNode> &forest, const std::string &code)
{
    return pathTo(parentsOf(forest), code);
}

// Every code below the roots, parents before children, in the order the tree shows them.
std::vector<std::string> codesInOrder(const std::vector<TreeNode> &nodes)
{
    std::vector<std::string> out;
    for (const TreeNode &node : nodes) {
        // The node goes in before its descendants, which is what makes the result comparable with
        // tableCodes when the table lists parents before children.
        out.push_back(node.code);
        const std::vector<std::string> below = codesInOrder(node.children);
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

std::vector<std::string> tableCodes(const okved::ClassifierTable &table)
{
    std::vector<std::string> out;
    for (const std::string_view line : table.lines())
        out.emplace_back(okved::codeOf(line));
    return out;
}

// The standard's level of a code by its shape alone: XX is 1, XX.X 2, and so on to XX.XX.XX 5.
std::size_t shapeLevel(const std::string &code)
{
    // Counts digits and ignores dots: 01 has two, so level 1; 01.11.11 has six, so level 5. A
    // section letter has no digits and would wrap round to a huge number, so callers must keep
    // letters out.
    return static_cast<std::size_t>(std::count_if(code.begin(), code.end(), ::isdigit)) - 1;
}

TEST(BuildTree, ByCodeKeepsTheTableOrderInThreeLevels)
{
    const std::vector<TreeNode> tree = okved::BuildTree(builtIn(), TreeOrder::ByCode);
    // Levels here follow the dot-separated pieces of a code, so 01.1 and 01.11 both count in the
    // second number. The three numbers add up to 1842.
    EXPECT_EQ(countPerLevel(tree), (std::vector<std::size_t>{60, 731, 1051}));

    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(captions(tree).front(),
              "01 СЕЛЬСКОЕ ХОЗЯЙСТВО, ОХОТА И ПРЕДОСТАВЛЕНИЕ УСЛУГ В ЭТИХ ОБЛАСТЯХ");
    EXPECT_EQ(tree.front().code, "01");
    const std::vector<TreeNode> &class01 = tree.front().children;
    // Fatal, unlike the EXPECT checks, because the lines below index the first two children.
    ASSERT_GE(class01.size(), 2u);
    EXPECT_EQ(captions(class01)[0], "01.1 Растениеводство");
    EXPECT_EQ(class01[1].code, "01.11");
    EXPECT_TRUE(class01[0].children.empty()); // a subclass has no children of its own here
    EXPECT_EQ(codes(class01[1].children),
              (std::vector<std::string>{"01.11.1", "01.11.2", "01.11.3", "01.11.4", "01.11.5",
                                        "01.11.6", "01.11.7", "01.11.8"}));

    // Kinds are siblings of the subgroup they follow, not its children.
    const TreeNode &group = child(class01, "01.12");
    const std::vector<std::string> groupCodes = codes(group.children);
    const auto subgroup = std::find(groupCodes.begin(), groupCodes.end(), "01.12.3");
    ASSERT_NE(subgroup, groupCodes.end());
    // Makes sure a sibling follows before the next line dereferences it.
    ASSERT_NE(subgroup + 1, groupCodes.end());
    EXPECT_EQ(*(subgroup + 1), "01.12.31");
    EXPECT_TRUE(child(group.children, "01.12.3").children.empty());
}

TEST(BuildTree, CaptionsKeepInteriorSpacesAndDropTrailingOnes)
{
    const std::vector<TreeNode> byCode = okved::BuildTree(builtIn(), TreeOrder::ByCode);
    const std::vector<TreeNode> byName = okved::BuildTree(builtIn(), TreeOrder::ByName);
    EXPECT_EQ(okved::cp1251ToUtf8(child(child(byCode, "99").children, "99.00").caption),
              "99.00 Деятельность    экстерриториальных    организаций");
    // A trailing space left on the name would break this match, and in the by-name caption below
    // it would show as a gap before the bracket.
    EXPECT_EQ(okved::cp1251ToUtf8(child(child(byCode, "22").children, "22.12").caption),
              "22.12 Издание газет");
    EXPECT_EQ(okved::cp1251ToUtf8(child(child(byName, "22").children, "22.12").caption),
              "Издание газет (ОКВЭД:22.12)");
}

TEST(BuildTree, ByNameSortsEveryLevelInRussianOrder)
{
    const std::vector<TreeNode> tree = okved::BuildTree(builtIn(), TreeOrder::ByName);
    // The same counts as by code: sorting reorders siblings and moves no node to another level.
    EXPECT_EQ(countPerLevel(tree), (std::vector<std::size_t>{60, 731, 1051}));
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(captions(tree).front(),
              "АРЕНДА МАШИН И ОБОРУДОВАНИЯ БЕЗ ОПЕРАТОРА; ПРОКАТ БЫТОВЫХ ИЗДЕЛИЙ И ПРЕДМЕТОВ "
              "ЛИЧНОГО ПОЛЬЗОВАНИЯ (ОКВЭД:71)");
    // The same nodes as by code, each keeping its own children.
    const std::vector<TreeNode> byCode = okved::BuildTree(builtIn(), TreeOrder::ByCode);
    for (const TreeNode &node : byCode) {
        const TreeNode &named = child(tree, node.code);
        EXPECT_EQ(named.children.size(), node.children.size()) << node.code;
    }
}

// Names chosen so that Russian order and byte order disagree: small letters sort with their
// capitals, and Ё with Е.
TEST(BuildTree, ByNameUsesRussianCollationAtEveryLevel)
{
    // By bytes the top level would come out as 05, 02, 06, 01, 03, 04, since Windows-1251 puts Ё
    // before А and every small letter after the capitals from А to Я.
    const std::string text = cp1251(" 01       Яблоко\n"
                                    " 01.1     Берег\n"
                                    " 01.10.1  Ягода\n"
                                    " 01.10.2  ёмкость\n"
                                    " 01.10.3  Емеля\n"
                                    " 01.2     азот\n"
                                    " 02       АРЕНДА\n"
                                    " 03       арбуз\n"
                                    " 04       ель\n"
                                    " 05       Ёлка\n"
                                    " 06       ДЕЯТЕЛЬНОСТЬ\n");
    // `text` has to stay a named variable that outlives the table, which points into it.
    const okved::ClassifierTable table(text);
    const std::vector<TreeNode> tree = okved::BuildTree(table, TreeOrder::ByName);
    // арбуз precedes АРЕНДА because б comes before р whatever the case, and Ёлка precedes ель
    // because, with Ё taken as Е, the second letters л and ь decide.
    EXPECT_EQ(codes(tree), (std::vector<std::string>{"03", "02", "06", "05", "04", "01"}));
    const TreeNode &apple = child(tree, "01");
    EXPECT_EQ(captions(apple.children),
              (std::vector<std::string>{"азот (ОКВЭД:01.2)", "Берег (ОКВЭД:01.1)"}));
    // With ё taken as е, Емеля and ёмкость differ first at the third letter, and е comes before к.
    EXPECT_EQ(captions(child(apple.children, "01.1").children),
              (std::vector<std::string>{"Емеля (ОКВЭД:01.10.3)", "ёмкость (ОКВЭД:01.10.2)",
                                        "Ягода (ОКВЭД:01.10.1)"}));
}

TEST(BuildTree, NodesWithoutAParentGoToTheTopAndDeepCodesAreSkipped)
{
    const std::string text = " 01.11.1  Orphan kind\n"
                             " 01.1     Orphan subclass\n"
                             " 01.11.2  Under the orphan\n"
                             " 02       Class\n"
                             " 02.1.1.1 Four pieces\n"
                             " 02.11.1  Still under the orphan subclass\n"
                             " 02.1     Subclass\n";
    const okved::ClassifierTable table(text);
    const std::vector<TreeNode> tree = okved::BuildTree(table, TreeOrder::ByCode);
    EXPECT_EQ(codes(tree), (std::vector<std::string>{"01.11.1", "01.1", "02"}));
    // In these levels the parent is the latest line with one piece fewer, not the code with a
    // matching prefix. Class 02 does not end the reach of 01.1, so 02.11.1 still lands under it,
    // as 02.1 comes only later.
    EXPECT_EQ(codes(tree[1].children), (std::vector<std::string>{"01.11.2", "02.11.1"}));
    EXPECT_EQ(codes(tree[2].children), (std::vector<std::string>{"02.1"}));
}

TEST(BuildTree, EmptyTableGivesAnEmptyForest)
{
    // No lines means no nodes, and the name sort has to cope with an empty list.
    EXPECT_TRUE(okved::BuildTree(okved::ClassifierTable(""), TreeOrder::ByName).empty());
}

TEST(BuildShapedTree, The2014EditionHasItsSectionsAsRootsAndTheStandardsLevels)
{
    const Edition2014 &edition = edition2014();
    const std::vector<TreeNode> tree =
        okved::BuildShapedTree(edition.table(), TreeOrder::ByCode, edition.shape());
    std::vector<std::string> letters;
    for (char letter = 'A'; letter <= 'U'; ++letter)
        letters.emplace_back(1, letter);
    EXPECT_EQ(codes(tree), letters);
    // The first number is the 21 sections; the other five add up to 3022 codes, one level of the
    // standard each.
    EXPECT_EQ(countPerLevel(tree), (std::vector<std::size_t>{21, 88, 272, 623, 1282, 757}));
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(captions(tree).front(),
              "A СЕЛЬСКОЕ, ЛЕСНОЕ ХОЗЯЙСТВО, ОХОТА, РЫБОЛОВСТВО И РЫБОВОДСТВО");
    EXPECT_EQ(pathTo(tree, "01.11.11"),
              (std::vector<std::string>{"A", "01", "01.1", "01.11", "01.11.1", "01.11.11"}));

    // Read in order, the codes under the sections are the table's, line by line.
    std::vector<std::string> inOrder;
    // Starting from the children leaves the section letters out. That is enough here because these
    // sections have no subsections, whose letters would otherwise turn up among the codes.
    for (const TreeNode &section : tree) {
        const std::vector<std::string> below = codesInOrder(section.children);
        inOrder.insert(inOrder.end(), below.begin(), below.end());
    }
    // One comparison that catches a lost, repeated or misplaced code, since both the content and
    // the order must agree.
    EXPECT_EQ(inOrder, tableCodes(edition.table()));

    // Each code stands in its own section, one level of the standard below a parent whose code
    // begins its own.
    const std::map<std::string, std::string> parents = parentsOf(tree);
    for (std::size_t line = 0; line < edition.table().count(); ++line) {
        const std::string code(okved::codeOf(edition.table().line(line)));
        // The root of each path is compared with the letter read from that code's own row,
        // independently of the line ranges the tree was built from.
        EXPECT_EQ(pathTo(parents, code).front(), edition.sectionOfLine(line)) << code;
        const std::string &parent = parents.at(code);
        // A parent of one character is a section letter. It is no prefix of the code and has no
        // digits for shapeLevel, so the checks below cannot apply; only a class may stand directly
        // under it.
        if (parent.size() == 1) {
            EXPECT_EQ(shapeLevel(code), 1u) << code;
            continue;
        }
        EXPECT_TRUE(code.starts_with(parent)) << code << " under " << parent;
        // Exactly one step, as for 01.11.1 at level 4 under 01.11 at level 3. This also shows that
        // the edition has no code whose direct parent is absent.
        EXPECT_EQ(shapeLevel(code), shapeLevel(parent) + 1) << code << " under " << parent;
    }
}

TEST(BuildShapedTree, The2014EditionByNameSortsTheSectionsTooAndKeepsEveryParent)
{
    const Edition2014 &edition = edition2014();
    const std::vector<TreeNode> byName =
        okved::BuildShapedTree(edition.table(), TreeOrder::ByName, edition.shape());
    const std::vector<TreeNode> byCode =
        okved::BuildShapedTree(edition.table(), TreeOrder::ByCode, edition.shape());
    // The maps are keyed by code, so the order of siblings does not matter and only a changed
    // parent makes them differ.
    EXPECT_EQ(parentsOf(byName), parentsOf(byCode));
    ASSERT_FALSE(byName.empty());
    EXPECT_EQ(captions(byName).front(),
              "ВОДОСНАБЖЕНИЕ; ВОДООТВЕДЕНИЕ, ОРГАНИЗАЦИЯ СБОРА И УТИЛИЗАЦИИ ОТХОДОВ, ДЕЯТЕЛЬНОСТЬ "
              "ПО ЛИКВИДАЦИИ ЗАГРЯЗНЕНИЙ (ОКВЭД 2:E)");
    // Лесоводство, Растениеводство, Рыболовство.
    EXPECT_EQ(codes(child(byName, "A").children), (std::vector<std::string>{"02", "01", "03"}));
}

TEST(BuildShapedTree, The2001EditionByTheStandardsLevels)
{
    // With no sections given, the classes themselves are the roots. The label is left at its
    // default too, which the last caption in this test shows.
    const TreeShape standard{.levels = TreeLevels::Standard};
    const std::vector<TreeNode> tree =
        okved::BuildShapedTree(builtIn(), TreeOrder::ByCode, standard);
    // The two-piece level of the classic tree splits here into 222 and 509, which make its 731,
    // and the three-piece level into 734 and 317, which make its 1051.
    EXPECT_EQ(countPerLevel(tree), (std::vector<std::size_t>{60, 222, 509, 734, 317}));
    EXPECT_EQ(codesInOrder(tree), tableCodes(builtIn()));
    EXPECT_EQ(codes(child(child(tree, "10").children, "10.1").children),
              (std::vector<std::string>{"10.10"}));
    EXPECT_EQ(pathTo(tree, "10.10.11"),
              (std::vector<std::string>{"10", "10.1", "10.10", "10.10.1", "10.10.11"}));
    // Here 01.12.31 is a child of 01.12.3, while in the three-piece tree the two are siblings.
    EXPECT_EQ(pathTo(tree, "01.12.31"),
              (std::vector<std::string>{"01", "01.1", "01.12", "01.12.3", "01.12.31"}));

    const std::vector<TreeNode> byName =
        okved::BuildShapedTree(builtIn(), TreeOrder::ByName, standard);
    EXPECT_EQ(parentsOf(byName), parentsOf(tree));
    ASSERT_FALSE(byName.empty());
    EXPECT_EQ(byName.front().code, "71");
    EXPECT_EQ(okved::cp1251ToUtf8(child(child(byName, "22").children, "22.1").caption),
              "Издательская деятельность (ОКВЭД:22.1)");
}

TEST(CaptionOf, LaysTheCaptionOutAndSaysWhereTheNameStarts)
{
    struct Case {
        TreeOrder order;
        std::string_view label;
        const char *caption;
        // Counted in bytes of the Windows-1251 caption, not of the UTF-8 text in `caption`. For
        // 01.1 by code it is 5: four characters of code and a space.
        std::size_t nameOffset;
    };
    const std::string label2014 = cp1251("ОКВЭД 2");
    const std::string name = cp1251("Растениеводство");
    // The label appears only in by-name captions, so the first two cases differ in label and still
    // expect the same text.
    const std::vector<Case> cases = {
        {TreeOrder::ByCode, okved::kOkvedCodeLabel, "01.1 Растениеводство", 5},
        {TreeOrder::ByCode, label2014, "01.1 Растениеводство", 5},
        {TreeOrder::ByName, okved::kOkvedCodeLabel, "Растениеводство (ОКВЭД:01.1)", 0},
        {TreeOrder::ByName, label2014, "Растениеводство (ОКВЭД 2:01.1)", 0},
    };
    for (const Case &each : cases) {
        const okved::TreeCaption caption = okved::CaptionOf("01.1", name, each.order, each.label);
        EXPECT_EQ(okved::cp1251ToUtf8(caption.text), each.caption);
        EXPECT_EQ(caption.nameOffset, each.nameOffset) << each.caption;
    }
}

// In every tree, each caption holds its node's name (a section's title) where it says.
TEST(BuildShapedTree, EveryNodeKnowsWhereItsNameStands)
{
    const Edition2014 &edition = edition2014();
    struct Tree {
        const okved::ClassifierTable &table;
        TreeShape shape;
    };
    for (const Tree &each : {Tree{builtIn(), {}}, Tree{builtIn(), {.levels = TreeLevels::Standard}},
                             Tree{edition.table(), edition.shape()}}) {
        // Maps each code, and each section letter, to the name its caption must hold. The values
        // are views into the tables and sections, which outlive the loop.
        std::map<std::string, std::string_view> names;
        for (const std::string_view line : each.table.lines())
            names.emplace(okved::codeOf(line), okved::nameOf(line));
        for (const okved::Section &section : each.shape.sections)
            names.emplace(section.letter, section.title);
        for (const TreeOrder order : {TreeOrder::ByCode, TreeOrder::ByName}) {
            std::size_t checked = 0;
            const std::function<void(const std::vector<TreeNode> &)> check =
                [&](const std::vector<TreeNode> &nodes) {
                    for (const TreeNode &node : nodes) {
                        const std::string_view name = names.at(node.code);
                        // By code the name follows the code and one space, so a section A has it
                        // at 2 and 01.11 at 6. By name it comes first.
                        const std::size_t nameOffset =
                            order == TreeOrder::ByCode ? node.code.size() + 1 : 0;
                        EXPECT_EQ(node.nameOffset, nameOffset) << node.code;
                        // Compares just the name's own length, because a by-name caption goes on
                        // with the label and the code in brackets.
                        EXPECT_EQ(std::string_view(node.caption).substr(nameOffset, name.size()),
                                  name)
                            << node.code;
                        ++checked;
                        check(node.children);
                    }
                };
            check(okved::BuildShapedTree(each.table, order, each.shape));
            // The check above looks only at nodes that exist. This count makes a tree that dropped
            // some of them fail as well.
            EXPECT_EQ(checked, names.size());
        }
    }
}

// Lines chosen so that each rule of the standard's levels and of sections has a line to show it.
TEST(BuildShapedTree, StandardLevelsFindTheNearestCodeAnywhereAndSectionsTakeTheRest)
{
    const std::string text = " 01       Class\n"
                             " 01.11.11 Kind listed before its group, with no subgroup\n"
                             " 01.11    Group\n"
                             " 01.2.1.1 Four pieces\n"
                             " 05.1     Subclass without its class\n"
                             " 07       In no section\n"
                             " 08       In a section running past the end\n";
    const okved::ClassifierTable table(text);
    const std::vector<okved::Section> sections = {
        {"X", "Section X", 0, 5}, {"Y", "Empty section", 5, 5}, {"Z", "Section Z", 6, 100}};

    const std::vector<TreeNode> standard = okved::BuildShapedTree(
        table, TreeOrder::ByCode, {TreeLevels::Standard, okved::kOkvedCodeLabel, sections});
    // A section without lines still gets its node, and a code outside every section goes to the
    // top after the sections.
    EXPECT_EQ(codes(standard), (std::vector<std::string>{"X", "Y", "Z", "07"}));
    EXPECT_EQ(parentsOf(standard),
              (std::map<std::string, std::string>{{"X", ""},
                                                  {"Y", ""},
                                                  {"Z", ""},
                                                  {"07", ""},
                                                  {"01", "X"},
                                                  {"01.11", "01"},
                                                  {"01.11.11", "01.11"},
                                                  {"01.2.1.1", "01"},
                                                  {"05.1", "X"},
                                                  {"08", "Z"}}));
    EXPECT_EQ(codes(child(child(standard, "X").children, "01").children),
              (std::vector<std::string>{"01.11", "01.2.1.1"}));

    // Sections hold the top-level nodes of the three-piece levels the same way.
    const std::vector<TreeNode> pieces = okved::BuildShapedTree(
        table, TreeOrder::ByCode, {TreeLevels::ThreePieces, okved::kOkvedCodeLabel, sections});
    EXPECT_EQ(parentsOf(pieces),
              (std::map<std::string, std::string>{{"X", ""},
                                                  {"Y", ""},
                                                  {"Z", ""},
                                                  {"07", ""},
                                                  {"01", "X"},
                                                  {"01.11.11", "X"},
                                                  {"01.11", "01"},
                                                  {"05.1", "01"},
                                                  {"08", "Z"}}));
}

// A section split into subsections holds them first, each with the codes of its lines, then the
// codes of its lines that no subsection takes; a line past the table's end, or of four pieces,
// adds nothing.
TEST(BuildShapedTree, SubsectionsStandUnderTheirSection)
{
    const std::string text = " 01       In section X\n"
                             " 02       In subsection YA\n"
                             " 02.1     Under 02\n"
                             " 02.1.1.1 Four pieces\n"
                             " 03       In subsection YB\n"
                             " 04       In section Y, in no subsection\n"
                             " 05       In no section\n";
    const okved::ClassifierTable table(text);
    const std::vector<okved::Section> splits = {{"YA", "Sub A", 1, 4}, {"YB", "Sub B", 4, 5}};
    const std::vector<okved::Section> sections = {{"X", "Section X", 0, 1},
                                                  {"Y", "Section Y", 1, 6, splits}};
    for (const TreeLevels levels : {TreeLevels::Standard, TreeLevels::ThreePieces}) {
        const std::vector<TreeNode> tree = okved::BuildShapedTree(
            table, TreeOrder::ByCode, {levels, okved::kOkvedCodeLabel, sections});
        EXPECT_EQ(codes(tree), (std::vector<std::string>{"X", "Y", "05"}));
        EXPECT_EQ(codes(child(tree, "Y").children), (std::vector<std::string>{"YA", "YB", "04"}));
        std::map<std::string, std::string> expected{
            {"X", ""},   {"Y", ""},    {"05", ""},     {"01", "X"},  {"YA", "Y"},
            {"YB", "Y"}, {"02", "YA"}, {"02.1", "02"}, {"03", "YB"}, {"04", "Y"}};
        // Only the standard's levels give the four-piece code a node, under the nearest shorter
        // code, 02.1. The three-piece levels leave it out, so the expectation differs between the
        // two passes.
        if (levels == TreeLevels::Standard)
            expected.emplace("02.1.1.1", "02.1");
        EXPECT_EQ(parentsOf(tree), expected);
        EXPECT_EQ(okved::cp1251ToUtf8(child(child(tree, "Y").children, "YA").caption), "YA Sub A");
    }
}

// OK 029-2001 by the standard's levels stands under its 17 sections, C and D under their
// subsections; its three-level tree is the one the program has always shown.
TEST(BuildShapedTree, The2001EditionUnderItsSectionsByTheStandardsLevels)
{
    const okved::Edition &edition = okved::Edition::ok2001();
    const std::vector<TreeNode> tree = okved::BuildShapedTree(
        builtIn(), TreeOrder::ByCode, edition.treeShape(TreeLevels::Standard));
    std::vector<std::string> letters;
    for (char letter = 'A'; letter <= 'Q'; ++letter)
        letters.emplace_back(1, letter);
    EXPECT_EQ(codes(tree), letters);
    EXPECT_EQ(codes(child(tree, "C").children), (std::vector<std::string>{"CA", "CB"}));
    EXPECT_EQ(child(tree, "D").children.size(), 14u);
    // Only the top level is counted, because the next one mixes the subsections of C and D with
    // the classes of the other sections.
    EXPECT_EQ(countPerLevel(tree).front(), 17u);
    // Seven steps, two more than without sections: the section and its subsection. Section A has
    // no subsections, so in the next check 01 stands directly under it.
    EXPECT_EQ(pathTo(tree, "10.10.11"),
              (std::vector<std::string>{"C", "CA", "10", "10.1", "10.10", "10.10.1", "10.10.11"}));
    EXPECT_EQ(pathTo(tree, "01.11"), (std::vector<std::string>{"A", "01", "01.1", "01.11"}));
    EXPECT_EQ(pathTo(tree, "36.63"), (std::vector<std::string>{"D", "DN", "36", "36.6", "36.63"}));
    EXPECT_EQ(okved::cp1251ToUtf8(child(tree, "Q").caption),
              "Q ДЕЯТЕЛЬНОСТЬ ЭКСТЕРРИТОРИАЛЬНЫХ ОРГАНИЗАЦИЙ");

    // Read in order, the codes under the sections are the table's, line by line.
    EXPECT_EQ(codesInOrder(tree).size(), builtIn().count() + 17 + 16);
    // Skipping the roots would not do here, since subsection letters such as CA stand one level
    // lower. Codes begin with a digit and both kinds of letters do not, so the first character
    // tells them apart.
    std::vector<std::string> inOrder;
    for (const std::string &code : codesInOrder(tree))
        if (!code.empty() && code[0] >= '0' && code[0] <= '9')
            inOrder.push_back(code);
    EXPECT_EQ(inOrder, tableCodes(builtIn()));

    const std::vector<TreeNode> classic = okved::BuildShapedTree(
        builtIn(), TreeOrder::ByCode, edition.treeShape(TreeLevels::ThreePieces));
    const std::vector<TreeNode> always = okved::BuildTree(builtIn(), TreeOrder::ByCode);
    // Equal parents mean that the edition's three-piece shape adds no section nodes. The captions
    // compared next are those of the roots only.
    EXPECT_EQ(parentsOf(classic), parentsOf(always));
    EXPECT_EQ(captions(classic), captions(always));
}

} // namespace

// SPDX-License-Identifier: MIT
#include "core/encoding.h"
#include "core/table.h"
#include "core/treebuilder.h"
#include "cp1251.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using okved::TreeNode;
using okved::TreeOrder;

const okved::ClassifierTable &builtIn()
{
    return okved::ClassifierTable::builtIn();
}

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
    const std::function<void(const std::vector<TreeNode> &, std::size_t)> walk =
        [&](const std::vector<TreeNode> &nodes, std::size_t level) {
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

TEST(BuildTree, ByCodeKeepsTheTableOrderInThreeLevels)
{
    const std::vector<TreeNode> tree = okved::BuildTree(builtIn(), TreeOrder::ByCode);
    EXPECT_EQ(countPerLevel(tree), (std::vector<std::size_t>{60, 731, 1051}));

    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(captions(tree).front(),
              "01 СЕЛЬСКОЕ ХОЗЯЙСТВО, ОХОТА И ПРЕДОСТАВЛЕНИЕ УСЛУГ В ЭТИХ ОБЛАСТЯХ");
    EXPECT_EQ(tree.front().code, "01");
    const std::vector<TreeNode> &class01 = tree.front().children;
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
    EXPECT_EQ(okved::cp1251ToUtf8(child(child(byCode, "22").children, "22.12").caption), "22.12 Издание газет");
    EXPECT_EQ(okved::cp1251ToUtf8(child(child(byName, "22").children, "22.12").caption), "Издание газет (ОКВЭД:22.12)");
}

TEST(BuildTree, ByNameSortsEveryLevelInRussianOrder)
{
    const std::vector<TreeNode> tree = okved::BuildTree(builtIn(), TreeOrder::ByName);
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
    const std::string text = cp1251(
        " 01       Яблоко\n"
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
    const okved::ClassifierTable table(text);
    const std::vector<TreeNode> tree = okved::BuildTree(table, TreeOrder::ByName);
    EXPECT_EQ(codes(tree), (std::vector<std::string>{"03", "02", "06", "05", "04", "01"}));
    const TreeNode &apple = child(tree, "01");
    EXPECT_EQ(captions(apple.children),
              (std::vector<std::string>{"азот (ОКВЭД:01.2)", "Берег (ОКВЭД:01.1)"}));
    EXPECT_EQ(captions(child(apple.children, "01.1").children),
              (std::vector<std::string>{"Емеля (ОКВЭД:01.10.3)", "ёмкость (ОКВЭД:01.10.2)",
                                        "Ягода (ОКВЭД:01.10.1)"}));
}

TEST(BuildTree, NodesWithoutAParentGoToTheTopAndDeepCodesAreSkipped)
{
    const std::string text =
        " 01.11.1  Orphan kind\n"
        " 01.1     Orphan subclass\n"
        " 01.11.2  Under the orphan\n"
        " 02       Class\n"
        " 02.1.1.1 Four pieces\n"
        " 02.11.1  Still under the orphan subclass\n"
        " 02.1     Subclass\n";
    const okved::ClassifierTable table(text);
    const std::vector<TreeNode> tree = okved::BuildTree(table, TreeOrder::ByCode);
    EXPECT_EQ(codes(tree), (std::vector<std::string>{"01.11.1", "01.1", "02"}));
    EXPECT_EQ(codes(tree[1].children), (std::vector<std::string>{"01.11.2", "02.11.1"}));
    EXPECT_EQ(codes(tree[2].children), (std::vector<std::string>{"02.1"}));
}

TEST(BuildTree, EmptyTableGivesAnEmptyForest)
{
    EXPECT_TRUE(okved::BuildTree(okved::ClassifierTable(""), TreeOrder::ByName).empty());
}

} // namespace

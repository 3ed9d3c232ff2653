// SPDX-License-Identifier: MIT
#include "core/encoding.h"
#include "core/search.h"
#include "core/table.h"
#include "core/treebuilder.h"
#include "core/treesearch.h"
#include "cp1251.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using okved::CaptionSpan;
using okved::SearchHit;
using okved::SearchResult;
using okved::TreeOrder;

const okved::ClassifierTable &fixture()
{
    // Declared before the table, so it is destroyed after it and its bytes are there as long as
    // the table is.
    static const std::string text = cp1251(" 01       ОБУВЬ\n"
                                           " 01.1     Ремонт обуви\n"
                                           " 01.11.1  Пошив обуви и сумок\n");
    static const okved::ClassifierTable table(text);
    return table;
}

// Keeps the order of the nodes, so comparing the result checks the ranking as well as the
// selection.
std::vector<std::string> codesOf(const okved::TreeFinding &finding)
{
    std::vector<std::string> codes;
    for (const okved::FoundNode &node : finding.nodes)
        codes.push_back(node.code);
    return codes;
}

SearchHit hit(std::size_t line, bool holdsEveryWord, std::vector<okved::NameSpan> words)
{
    return {line, holdsEveryWord, std::move(words)};
}

// Spans of "обуви" in lines 1 and 2, and of "сумок" in line 2.
const SearchResult kEveryWordThenPartial{
    {hit(2, true, {{6, 5}, {14, 5}}), hit(1, true, {{7, 5}}), hit(0, false, {{0, 5}})}};
// The order 1, 2, 0 is not the table's, so a finding sorted by code would not match what the tests
// expect.
const SearchResult kPartialOnly{
    {hit(1, false, {{7, 5}}), hit(2, false, {{6, 5}}), hit(0, false, {{0, 5}})}};

TEST(FindInTree, ShowsTheHitsHoldingEveryWordWithTheirWordsWhereTheCaptionHasThem)
{
    const okved::TreeFinding byCode =
        okved::FindInTree(kEveryWordThenPartial, fixture(), TreeOrder::ByCode);
    EXPECT_FALSE(byCode.partial);
    EXPECT_EQ(codesOf(byCode), (std::vector<std::string>{"01.11.1", "01.1"}));
    EXPECT_EQ(byCode.bestCode(), "01.11.1");
    // An assertion, since the lines below index both nodes.
    ASSERT_EQ(byCode.nodes.size(), 2u);
    // "01.11.1 " and "01.1 " stand before the names.
    EXPECT_EQ(byCode.nodes[0].emphasis, (std::vector<CaptionSpan>{{14, 5}, {22, 5}}));
    EXPECT_EQ(byCode.nodes[1].emphasis, (std::vector<CaptionSpan>{{12, 5}}));

    // By name the caption starts with the name, whatever the label after it.
    const std::string label2014 = cp1251("ОКВЭД 2");
    const okved::TreeShape labelled{.levels = okved::TreeLevels::Standard, .codeLabel = label2014};
    // The plain and the labelled shape must give the same spans.
    for (const okved::TreeShape &shape : {okved::TreeShape{}, labelled}) {
        const okved::TreeFinding byName =
            okved::FindInTree(kEveryWordThenPartial, fixture(), TreeOrder::ByName, shape);
        // The order by name changes the captions only: the nodes still come in the search's
        // ranking.
        EXPECT_EQ(codesOf(byName), codesOf(byCode));
        ASSERT_EQ(byName.nodes.size(), 2u);
        // The name's own offsets, 6 and 14, unshifted; by code they were 14 and 22, moved by the
        // eight bytes of "01.11.1 ".
        EXPECT_EQ(byName.nodes[0].emphasis, (std::vector<CaptionSpan>{{6, 5}, {14, 5}}));
        EXPECT_EQ(byName.nodes[1].emphasis, (std::vector<CaptionSpan>{{7, 5}}));
    }
}

TEST(FindInTree, WithoutAHitHoldingEveryWordShowsOnlyTheBestPartialHits)
{
    struct Case {
        std::size_t limit;
        std::vector<std::string> codes;
    };
    // Three partial hits against a limit below their number, equal to it and above it; the last
    // must give all three and no more.
    for (const Case &each : {Case{2, {"01.1", "01.11.1"}}, Case{3, {"01.1", "01.11.1", "01"}},
                             Case{10, {"01.1", "01.11.1", "01"}}}) {
        const okved::TreeFinding finding =
            okved::FindInTree(kPartialOnly, fixture(), TreeOrder::ByCode, {}, each.limit);
        EXPECT_TRUE(finding.partial);
        EXPECT_EQ(codesOf(finding), each.codes) << each.limit;
        // The best code is that of the first hit, whatever the limit cuts off after it.
        EXPECT_EQ(finding.bestCode(), "01.1");
    }
}

TEST(FindInTree, NothingFoundShowsNothing)
{
    const okved::TreeFinding finding = okved::FindInTree({}, fixture(), TreeOrder::ByCode);
    EXPECT_TRUE(finding.nodes.empty());
    // Partial means that incomplete hits are shown, so with no hits at all it stays false.
    EXPECT_FALSE(finding.partial);
    EXPECT_EQ(finding.bestCode(), "");
}

// Indexes a forest by code, parents before their children. The pointers lead into `forest`, which
// must outlive the map and stay unchanged; if a code came twice, the first node met would be kept.
std::map<std::string, const okved::TreeNode *>
nodesByCode(const std::vector<okved::TreeNode> &forest)
{
    std::map<std::string, const okved::TreeNode *> nodes;
    // A std::function, because the lambda has to call itself by name.
    const std::function<void(const std::vector<okved::TreeNode> &)> walk =
        [&](const std::vector<okved::TreeNode> &level) {
            for (const okved::TreeNode &node : level) {
                nodes.emplace(node.code, &node);
                walk(node.children);
            }
        };
    walk(forest);
    return nodes;
}

// On the built-in table, every emphasised run of a found node's caption in the tree it was built
// into holds the word the search matched in the name.
TEST(FindInTree, TheBuiltInTablesCaptionsHoldTheMatchedWordsWhereTheSpansSay)
{
    const okved::ClassifierTable &table = okved::ClassifierTable::builtIn();
    const SearchResult shoes = okved::WordSearch::builtIn().find(cp1251("обувь"));
    ASSERT_FALSE(shoes.hits.empty());
    ASSERT_TRUE(shoes.hits.front().holdsEveryWord);
    const okved::TreeShape standard{.levels = okved::TreeLevels::Standard};
    for (const okved::TreeShape &shape : {okved::TreeShape{}, standard}) {
        for (const TreeOrder order : {TreeOrder::ByCode, TreeOrder::ByName}) {
            // Kept in a variable because the map made from it points at its nodes.
            const std::vector<okved::TreeNode> tree = okved::BuildShapedTree(table, order, shape);
            const auto nodes = nodesByCode(tree);
            const okved::TreeFinding finding = okved::FindInTree(shoes, table, order, shape);
            EXPECT_FALSE(finding.partial);
            EXPECT_EQ(finding.bestCode(), okved::codeOf(table.line(shoes.hits.front().line)));
            // Equal sizes let one index serve both lists below.
            ASSERT_EQ(finding.nodes.size(), shoes.hits.size()); // every hit holds the one word
            for (std::size_t at = 0; at < shoes.hits.size(); ++at) {
                const SearchHit &found = shoes.hits[at];
                const okved::FoundNode &node = finding.nodes[at];
                const std::string_view name = okved::nameOf(table.line(found.line));
                // A code missing from the tree makes at() throw, which fails the test instead of
                // reading a null pointer.
                const std::string &caption = nodes.at(node.code)->caption;
                ASSERT_EQ(node.emphasis.size(), found.matchedWords.size()) << node.code;
                for (std::size_t word = 0; word < node.emphasis.size(); ++word) {
                    const CaptionSpan span = node.emphasis[word];
                    // Checked before substr, which would silently shorten a run reaching past the
                    // caption's end.
                    ASSERT_LE(span.offset + span.length, caption.size()) << node.code;
                    EXPECT_EQ(caption.substr(span.offset, span.length),
                              name.substr(found.matchedWords[word].offset,
                                          found.matchedWords[word].length))
                        << node.code;
                }
            }
        }
    }
}

TEST(FindInTree, TheBuiltInTablesPartialHitsAreTheBestTwenty)
{
    const okved::ClassifierTable &table = okved::ClassifierTable::builtIn();
    const SearchResult found = okved::WordSearch::builtIn().find(cp1251("ремонт ыщшгрх"));
    // With no more hits than the limit, nothing would be cut off, and the loop below could run
    // past the last hit.
    ASSERT_GT(found.hits.size(), okved::kBestPartialHits);
    // Makes sure that the second word spoils the match, so that the partial path is the one
    // tested.
    ASSERT_FALSE(found.hits.front().holdsEveryWord);
    // No limit is passed: the default one is under test, and must equal kBestPartialHits.
    const okved::TreeFinding finding = okved::FindInTree(found, table, TreeOrder::ByName);
    EXPECT_TRUE(finding.partial);
    std::vector<std::string> best;
    for (std::size_t at = 0; at < okved::kBestPartialHits; ++at)
        best.emplace_back(okved::codeOf(table.line(found.hits[at].line)));
    EXPECT_EQ(codesOf(finding), best);
    EXPECT_EQ(finding.bestCode(), best.front());
}

} // namespace

// SPDX-License-Identifier: MIT
#include "core/treesearch.h"

#include "core/search.h"
#include "core/table.h"

namespace okved {

TreeFinding FindInTree(const SearchResult &found, const ClassifierTable &table, TreeOrder order,
                       const TreeShape &shape, std::size_t partialLimit)
{
    TreeFinding finding;
    // The hits holding every word come first.
    finding.partial = !found.hits.empty() && !found.hits.front().holdsEveryWord;
    for (const SearchHit &hit : found.hits) {
        // A partial result stops at partialLimit nodes, while a full one has no limit and ends at
        // the first hit lacking a word, so both rely on the order of the hits.
        if (finding.partial ? finding.nodes.size() == partialLimit : !hit.holdsEveryWord)
            break;
        const Record &record = table.record(hit.line);
        const std::string_view code = record.code;
        // The caption is laid out again only to learn where the name starts, so order and label
        // must be those the tree was built with. By code, "01.11 name" gives 6, and a word at
        // offset 3 of the name lands at 9.
        const std::size_t nameStart =
            CaptionOf(code, record.name, order, shape.codeLabel).nameOffset;
        FoundNode node{std::string(code), {}};
        node.emphasis.reserve(hit.matchedWords.size());
        for (const NameSpan &word : hit.matchedWords)
            node.emphasis.push_back({nameStart + word.offset, word.length});
        finding.nodes.push_back(std::move(node));
    }
    return finding;
}

} // namespace okved

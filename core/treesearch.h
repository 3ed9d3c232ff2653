// SPDX-License-Identifier: MIT
#pragma once

#include "core/treebuilder.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace okved {

class ClassifierTable;
struct SearchResult;

// A run of bytes within a tree node's caption, counted from its first byte.
struct CaptionSpan {
    std::size_t offset = 0;
    std::size_t length = 0;

    friend bool operator==(const CaptionSpan &, const CaptionSpan &) = default;
};

// A node that a search found in the tree.
struct FoundNode {
    std::string code;                  // the node's code, Windows-1251 as in the table
    std::vector<CaptionSpan> emphasis; // the caption's words that matched, in caption order
};

// What the tree shows for a search: the found nodes (the tree shows them with their parents).
struct TreeFinding {
    std::vector<FoundNode> nodes; // best first
    // No name holds every word: the nodes are only the best partial hits.
    bool partial = false;

    // The code of the best-ranked node; empty when nothing was found.
    std::string_view bestCode() const
    {
        return nodes.empty() ? std::string_view() : std::string_view(nodes.front().code);
    }
};

// When no name holds every word of a query, this many of the best partial hits are shown: enough to
// choose from, few enough that a common word does not bring back half the tree.
inline constexpr std::size_t kBestPartialHits = 20;

// The nodes of a tree built from `table` in `order` and `shape` that the search `found` (a result
// of searching `table`) puts in sight: every hit that holds every query word, or when none does,
// the first `partialLimit` hits, marked partial. Each node's emphasis is its hit's name spans
// moved to where the name stands in the caption. Empty for a result with no hits. Throws
// std::out_of_range for a hit past the end of `table`.
TreeFinding FindInTree(const SearchResult &found, const ClassifierTable &table, TreeOrder order,
                       const TreeShape &shape = {}, std::size_t partialLimit = kBestPartialHits);

} // namespace okved

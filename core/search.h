// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace okved {

class ClassifierTable;

// A run of bytes within a classifier name, counted from the first byte of nameOf(line).
struct NameSpan {
    std::size_t offset = 0;
    std::size_t length = 0;

    friend bool operator==(const NameSpan &, const NameSpan &) = default;
};

// One line the search found.
struct SearchHit {
    std::size_t line = 0;        // index of the line in the table searched
    bool holdsEveryWord = false; // the name holds every query word (a code-only query: always)
    std::vector<NameSpan> matchedWords; // the name's words that matched, in name order, disjoint
};

struct SearchResult {
    std::vector<SearchHit> hits;   // best first; every hit holding every word comes first
    bool retypedInRussian = false; // found only after reading the keys in the Russian layout
};

// Whether typed text asks for a search at all: true when it holds a letter or a digit (Windows-1251,
// any case). Blank text and text of punctuation alone are not a search; the callers tell the user
// so instead of showing an empty result.
bool IsSearchQuery(std::string_view query);

// Search by words in the classifier's names. The query is Windows-1251 as typed: any bytes, any
// length, letter case and ё/е ignored, punctuation and the no-break space separating words.
//
// A name word matches a query word when their Russian stems agree, or when the query stem is at
// least four letters long and begins the word; a short query word that is its own stem ("мёд")
// matches only itself and its hard declension endings. A query word of five or more letters that
// matches nothing is forgiven one typo against the names' words. Stop words are ignored, as is
// everything after "кроме" up to the next ';' or ", и". Only the first 16 words of a query count.
//
// A leading code or code prefix ("52", "15.1") limits the search to the lines whose codes start
// with it; alone, it finds those lines in code order. When nothing is found and the query has
// Latin letters, it is read again as keys typed in the Russian layout.
//
// Ranking: names holding every query word first; then more weight of matched words (rarer words
// weigh more); then the broader grouping (shorter code), the shorter name, and table order.
class WordSearch {
public:
    // Indexes `table`, which must outlive the search. Costs one pass over every name.
    explicit WordSearch(const ClassifierTable &table);
    ~WordSearch();
    WordSearch(const WordSearch &) = delete;
    WordSearch &operator=(const WordSearch &) = delete;

    // The search over ClassifierTable::builtIn(), indexed on the first call.
    static const WordSearch &builtIn();

    // The hits for `query`, best first, at most `limit` of them. Empty when the query is not a
    // search (IsSearchQuery) or nothing matches. Never fails; work is bounded by the word limit and
    // is linear in the query's length.
    SearchResult find(std::string_view query,
                      std::size_t limit = std::numeric_limits<std::size_t>::max()) const;

private:
    struct Index;
    std::unique_ptr<const Index> m_index;
};

} // namespace okved

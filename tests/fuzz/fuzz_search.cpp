// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the word search as a query. Beyond never crashing, what comes back must
// hang together: hits are distinct lines of the table, the ones holding every word come first,
// marked spans are whole words inside the name in ascending order, a smaller limit gives a prefix
// of the same ranking, text that is no search finds nothing, an answer is partial exactly when its
// first hit lacks a word, and a query understood as nothing finds nothing. Thesaurus terms,
// compounds, generic and activity words all pass through the same checks, in both editions.
#include "core/edition.h"
#include "core/search.h"
#include "core/table.h"
#include "core/wordfold.h"

#include <cstdint>
#include <cstdlib>
#include <set>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool isWordByte(std::string_view text, std::size_t at)
{
    return at < text.size() && okved::foldedWordByte(text[at]) != '\0';
}

void checkHit(const okved::SearchHit &hit, const okved::ClassifierTable &table)
{
    check(hit.line < table.count());
    // Only a code query, which holds "every" word, or the thesaurus finds a line without a word to
    // mark.
    check(hit.holdsEveryWord || hit.namedByThesaurus || !hit.matchedWords.empty());
    const std::string_view name = okved::nameOf(table.line(hit.line));
    std::size_t end = 0;
    for (const okved::NameSpan &span : hit.matchedWords) {
        check(span.length > 0 && span.offset >= end && span.offset + span.length <= name.size());
        for (std::size_t i = span.offset; i < span.offset + span.length; ++i)
            check(isWordByte(name, i));
        check(span.offset == 0 || !isWordByte(name, span.offset - 1));
        check(!isWordByte(name, span.offset + span.length));
        end = span.offset + span.length;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view query(reinterpret_cast<const char *>(data), size);
    // Each edition with its own part of the thesaurus; and the 2001 table with the 2014 part, whose
    // codes it lacks or holds under other names: still no fault.
    const okved::Edition &edition =
        size % 3 == 1 ? okved::Edition::ok2014() : okved::Edition::ok2001();
    const okved::ClassifierTable &table = edition.table();
    static const okved::WordSearch otherPart(okved::ClassifierTable::builtIn(),
                                             okved::kThesaurusPart2014);
    const okved::WordSearch &search = size % 3 == 2 ? otherPart : edition.search();

    const okved::SearchResult all = search.find(query);
    if (!okved::IsSearchQuery(query))
        check(all.hits.empty() && !all.retypedInRussian);
    check(!all.retypedInRussian || !all.hits.empty());
    check(all.retypedInRussian == !all.retypedQuery.empty());
    check(!all.understoodNothing || all.hits.empty());
    check(all.partial == (!all.hits.empty() && !all.hits.front().holdsEveryWord));

    std::set<std::size_t> lines;
    bool everyWordSoFar = true;
    for (const okved::SearchHit &hit : all.hits) {
        checkHit(hit, table);
        check(lines.insert(hit.line).second);
        check(everyWordSoFar || !hit.holdsEveryWord);
        everyWordSoFar = hit.holdsEveryWord;
    }

    const std::size_t limit = size % 7;
    const okved::SearchResult few = search.find(query, limit);
    check(few.hits.size() == std::min(limit, all.hits.size()));
    for (std::size_t i = 0; i < few.hits.size(); ++i) {
        check(few.hits[i].line == all.hits[i].line);
        check(few.hits[i].matchedWords == all.hits[i].matchedWords);
    }
    return 0;
}

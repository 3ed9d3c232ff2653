// SPDX-License-Identifier: MIT
#include "core/search.h"

#include "core/encoding.h"
#include "core/keylayout.h"
#include "core/stemmer.h"
#include "core/table.h"
#include "core/wordfold.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace okved {
namespace {

using WordId = std::uint32_t;

// A query's words beyond this many are ignored, which bounds the work of any query.
constexpr std::size_t kMaxQueryWords = 16;
// Shorter stems begin too many unrelated words ("мед": медицинской, медной, медалей).
constexpr std::size_t kMinPrefixStem = 4;
// Shorter words are one typo away from too many others.
constexpr std::size_t kMinTypoWord = 5;

// Words that say nothing about an activity; "кроме" opens the part of a name that excludes.
constexpr std::string_view kStopWords[] = {
    "а", "в", "во", "для", "до", "его", "за", "и", "из", "или", "их", "к", "ко", "кроме", "либо",
    "на", "над", "не", "ни", "но", "о", "об", "обо", "от", "по", "под", "при", "про", "с", "со",
    "так", "также", "том", "у", "числе", "через"};
constexpr std::string_view kExcept = "кроме";
constexpr std::string_view kAnd = "и";
// Endings of the hard masculine declension: a short word typed bare ("сок", "газ") finds its
// case forms ("соков", "газа") but not a word that merely shares its stem ("мёд" and "меди").
constexpr std::string_view kHardEndings[] = {"а", "у", "ом", "е", "ы", "ов", "ам", "ами", "ах"};

bool isCodeByte(char c)
{
    return c == '.' || (c >= '0' && c <= '9');
}

bool isBlankByte(char c)
{
    return static_cast<unsigned char>(c) <= 32 || static_cast<unsigned char>(c) == 0xA0;
}

std::string folded(std::string_view word)
{
    std::string out(word.size(), '\0');
    std::transform(word.begin(), word.end(), out.begin(), foldedWordByte);
    return out;
}

// Optimal string alignment distance of at most one: one byte substituted, inserted, deleted, or two
// neighbours swapped.
bool withinOneEdit(std::string_view a, std::string_view b)
{
    if (a.size() < b.size())
        std::swap(a, b);
    if (a.size() - b.size() > 1)
        return false;
    std::size_t i = 0;
    while (i < b.size() && a[i] == b[i])
        ++i;
    if (i == b.size())
        return true; // equal, or one byte appended
    if (a.size() != b.size())
        return a.substr(i + 1) == b.substr(i);
    if (a.substr(i + 1) == b.substr(i + 1))
        return true;
    return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i]
        && a.substr(i + 2) == b.substr(i + 2);
}

std::vector<std::string> toCp1251(const auto &utf8Words)
{
    std::vector<std::string> words;
    for (const std::string_view word : utf8Words)
        words.push_back(utf8ToCp1251(word));
    return words;
}

struct Word {
    std::string folded;
    std::string stem;
    std::vector<std::uint32_t> lines; // ascending, each once
};

// A counted word of a name: not a stop word, not excluded by "кроме".
struct NameWord {
    std::uint32_t offset;
    std::uint32_t length;
    WordId id;
};

struct Line {
    std::string_view code;
    std::string_view name;
    std::vector<NameWord> words;
};

struct QueryWord {
    std::vector<WordId> matches; // ascending
    double weight = 0;
};

struct Query {
    std::optional<std::string_view> codePrefix;
    std::vector<QueryWord> words;
};

} // namespace

struct WordSearch::Index {
    explicit Index(const ClassifierTable &table);

    SearchResult run(std::string_view query, std::size_t limit) const;
    Query parse(std::string_view query) const;
    std::vector<WordId> matchesOf(const std::string &word) const;
    std::vector<WordId> wordsWithStem(const std::string &stem, const std::string *bareWord) const;
    std::vector<WordId> typoMatchesOf(const std::string &word, const std::string &stem) const;
    bool isStopWord(const std::string &word) const { return m_stopWords.contains(word); }

    std::vector<Line> m_lines;
    std::vector<Word> m_words; // by folded form
    std::unordered_map<std::string, std::vector<WordId>> m_byStem;
    std::unordered_set<std::string> m_stopWords;
    std::vector<std::string> m_hardEndings;
    std::size_t m_longestWord = 0;
    mutable RussianStemmer m_stemmer;
};

WordSearch::Index::Index(const ClassifierTable &table)
{
    for (const std::string &word : toCp1251(kStopWords))
        m_stopWords.insert(word);
    m_hardEndings = toCp1251(kHardEndings);
    const std::string except = utf8ToCp1251(kExcept);
    const std::string conjunction = utf8ToCp1251(kAnd);

    struct Occurrence {
        std::uint32_t offset;
        std::uint32_t length;
        std::string folded;
    };
    std::vector<std::vector<Occurrence>> occurrences(table.count());
    std::unordered_map<std::string, std::vector<std::uint32_t>> linesByWord;
    m_lines.reserve(table.count());
    for (std::size_t index = 0; index < table.count(); ++index) {
        const std::string_view line = table.line(index);
        const std::string_view name = nameOf(line);
        m_lines.push_back(Line{codeOf(line), name, {}});
        // The excluded part of a name runs from "кроме" to the next ';' or ", и".
        bool excluded = false;
        std::size_t previousEnd = 0;
        forEachWord(name, [&](std::size_t offset, std::size_t length) {
            const std::string_view gap = name.substr(previousEnd, offset - previousEnd);
            previousEnd = offset + length;
            std::string word = folded(name.substr(offset, length));
            if (gap.find(';') != std::string_view::npos
                || (word == conjunction && gap.find(',') != std::string_view::npos))
                excluded = false;
            if (word == except)
                excluded = true;
            if (excluded || isStopWord(word))
                return true;
            std::vector<std::uint32_t> &lines = linesByWord[word];
            if (lines.empty() || lines.back() != index)
                lines.push_back(static_cast<std::uint32_t>(index));
            occurrences[index].push_back(Occurrence{static_cast<std::uint32_t>(offset),
                                                    static_cast<std::uint32_t>(length),
                                                    std::move(word)});
            return true;
        });
    }

    m_words.reserve(linesByWord.size());
    for (auto &[word, lines] : linesByWord)
        m_words.push_back(Word{word, {}, std::move(lines)});
    std::sort(m_words.begin(), m_words.end(),
              [](const Word &a, const Word &b) { return a.folded < b.folded; });
    std::unordered_map<std::string_view, WordId> idOf;
    for (WordId id = 0; id < m_words.size(); ++id) {
        Word &word = m_words[id];
        word.stem = m_stemmer.stem(word.folded);
        m_byStem[word.stem].push_back(id);
        idOf.emplace(word.folded, id);
        m_longestWord = std::max(m_longestWord, word.folded.size());
    }
    for (std::size_t index = 0; index < m_lines.size(); ++index) {
        for (const Occurrence &occurrence : occurrences[index])
            m_lines[index].words.push_back(
                NameWord{occurrence.offset, occurrence.length, idOf.at(occurrence.folded)});
    }
}

std::vector<WordId> WordSearch::Index::wordsWithStem(const std::string &stem,
                                                     const std::string *bareWord) const
{
    const auto found = m_byStem.find(stem);
    if (found == m_byStem.end())
        return {};
    if (!bareWord)
        return found->second;
    std::vector<WordId> ids;
    for (const WordId id : found->second) {
        const std::string_view word = m_words[id].folded;
        const bool caseForm = word.starts_with(*bareWord)
            && std::find(m_hardEndings.begin(), m_hardEndings.end(),
                         word.substr(bareWord->size())) != m_hardEndings.end();
        if (word == *bareWord || caseForm)
            ids.push_back(id);
    }
    return ids;
}

std::vector<WordId> WordSearch::Index::typoMatchesOf(const std::string &word,
                                                     const std::string &stem) const
{
    std::unordered_set<std::string_view> stems;
    for (const Word &candidate : m_words) {
        if (withinOneEdit(word, candidate.folded)
            || (stem.size() >= kMinTypoWord && withinOneEdit(stem, candidate.stem)))
            stems.insert(candidate.stem);
    }
    std::vector<WordId> ids;
    for (const std::string_view s : stems) {
        const std::vector<WordId> &same = m_byStem.at(std::string(s));
        ids.insert(ids.end(), same.begin(), same.end());
    }
    return ids;
}

std::vector<WordId> WordSearch::Index::matchesOf(const std::string &word) const
{
    const std::string stem = m_stemmer.stem(word);
    const bool shortBare = stem.size() < kMinPrefixStem && stem == word;
    std::vector<WordId> ids = wordsWithStem(stem, shortBare ? &word : nullptr);
    if (stem.size() >= kMinPrefixStem) {
        auto it = std::lower_bound(m_words.begin(), m_words.end(), stem,
                                   [](const Word &w, const std::string &s) { return w.folded < s; });
        for (; it != m_words.end() && it->folded.starts_with(stem); ++it)
            ids.push_back(static_cast<WordId>(it - m_words.begin()));
    }
    if (ids.empty() && word.size() >= kMinTypoWord)
        ids = typoMatchesOf(word, stem);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

Query WordSearch::Index::parse(std::string_view query) const
{
    Query parsed;
    std::size_t start = 0;
    while (start < query.size() && isBlankByte(query[start]))
        ++start;
    std::size_t end = start;
    while (end < query.size() && !isBlankByte(query[end]))
        ++end;
    const std::string_view first = query.substr(start, end - start);
    if (!first.empty() && first[0] >= '0' && first[0] <= '9'
        && std::all_of(first.begin(), first.end(), isCodeByte)) {
        std::string_view prefix = first;
        while (prefix.ends_with('.'))
            prefix.remove_suffix(1);
        parsed.codePrefix = prefix;
        query.remove_prefix(end);
    }

    forEachWord(query, [&](std::size_t offset, std::size_t length) {
        QueryWord queryWord;
        // A word longer than any in the names matches nothing and is not worth folding.
        if (length <= m_longestWord + 1) {
            const std::string word = folded(query.substr(offset, length));
            if (isStopWord(word))
                return true;
            queryWord.matches = matchesOf(word);
        }
        parsed.words.push_back(std::move(queryWord));
        return parsed.words.size() < kMaxQueryWords;
    });
    return parsed;
}

SearchResult WordSearch::Index::run(std::string_view query, std::size_t limit) const
{
    const Query parsed = parse(query);
    const auto inRange = [&](std::size_t line) {
        return !parsed.codePrefix || m_lines[line].code.starts_with(*parsed.codePrefix);
    };
    SearchResult result;
    if (parsed.words.empty()) {
        if (!parsed.codePrefix)
            return result;
        for (std::size_t line = 0; line < m_lines.size() && result.hits.size() < limit; ++line) {
            if (inRange(line))
                result.hits.push_back(SearchHit{line, true, {}});
        }
        return result;
    }

    // Which query words each line holds, and how much each word weighs: the rarer over the whole
    // table, the more.
    std::vector<std::uint32_t> held(m_lines.size(), 0);
    std::vector<double> weights(parsed.words.size(), 0);
    std::vector<char> matchedWord(m_words.size(), 0);
    for (std::size_t q = 0; q < parsed.words.size(); ++q) {
        const std::uint32_t bit = 1u << q;
        std::size_t linesHolding = 0;
        for (const WordId id : parsed.words[q].matches) {
            matchedWord[id] = 1;
            for (const std::uint32_t line : m_words[id].lines) {
                if (!(held[line] & bit)) {
                    held[line] |= bit;
                    ++linesHolding;
                }
            }
        }
        if (linesHolding)
            weights[q] = std::log(double(m_lines.size() + 1) / double(linesHolding));
    }

    static_assert(kMaxQueryWords < 32, "one bit per query word");
    const std::uint32_t every = (1u << parsed.words.size()) - 1;
    struct Ranked {
        std::size_t line;
        bool all;
        double score;
    };
    std::vector<Ranked> ranked;
    for (std::size_t line = 0; line < m_lines.size(); ++line) {
        if (!held[line] || !inRange(line))
            continue;
        double score = 0;
        for (std::size_t q = 0; q < parsed.words.size(); ++q) {
            if (held[line] & (1u << q))
                score += weights[q];
        }
        ranked.push_back(Ranked{line, held[line] == every, score});
    }
    const auto better = [&](const Ranked &a, const Ranked &b) {
        if (a.all != b.all)
            return a.all;
        if (a.score != b.score)
            return a.score > b.score;
        const Line &la = m_lines[a.line];
        const Line &lb = m_lines[b.line];
        if (la.code.size() != lb.code.size())
            return la.code.size() < lb.code.size();
        if (la.name.size() != lb.name.size())
            return la.name.size() < lb.name.size();
        return a.line < b.line;
    };
    const std::size_t kept = std::min(limit, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(kept),
                      ranked.end(), better);
    ranked.resize(kept);

    for (const Ranked &r : ranked) {
        SearchHit hit{r.line, r.all, {}};
        for (const NameWord &word : m_lines[r.line].words) {
            if (matchedWord[word.id])
                hit.matchedWords.push_back(NameSpan{word.offset, word.length});
        }
        result.hits.push_back(std::move(hit));
    }
    return result;
}

bool IsSearchQuery(std::string_view query)
{
    return std::any_of(query.begin(), query.end(),
                       [](char c) { return foldedWordByte(c) != '\0'; });
}

WordSearch::WordSearch(const ClassifierTable &table)
    : m_index(std::make_unique<const Index>(table))
{
}

WordSearch::~WordSearch() = default;

const WordSearch &WordSearch::builtIn()
{
    static const WordSearch search(ClassifierTable::builtIn());
    return search;
}

SearchResult WordSearch::find(std::string_view query, std::size_t limit) const
{
    if (!IsSearchQuery(query) || limit == 0)
        return {};
    SearchResult result = m_index->run(query, limit);
    if (result.hits.empty() && hasLatinLetter(query)) {
        result = m_index->run(retypedInRussianLayout(query), limit);
        result.retypedInRussian = !result.hits.empty();
    }
    return result;
}

} // namespace okved

// SPDX-License-Identifier: MIT
#include "core/search.h"

#include "core/encoding.h"
#include "core/keylayout.h"
#include "core/stemmer.h"
#include "core/table.h"
#include "core/utils.h"
#include "core/wordfold.h"

#include <algorithm>
#include <array>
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
// A long word whose forms the names lack may share a long beginning with a word they have:
// "программирование" and "программного". Shorter shared beginnings are chance ("химчистка" and
// "химическая" share three letters, "туризм" and "туристических" four).
constexpr std::size_t kMinSharedBeginning = 7;

// Words that say nothing about an activity; "кроме" opens the part of a name that excludes.
constexpr std::string_view kStopWords[] = {
    "а", "в", "во", "для", "до", "его", "за", "и", "из", "или", "их", "к", "ко", "кроме", "либо",
    "на", "над", "не", "ни", "но", "о", "об", "обо", "от", "по", "под", "при", "про", "с", "со",
    "так", "также", "том", "у", "числе", "через"};
constexpr std::string_view kExcept = "кроме";
constexpr std::string_view kFleetingVowels = "ое";
constexpr std::string_view kAnd = "и";
// Case endings of nouns, by which the stemmer cuts a short noun's forms to a shared stem.
constexpr std::string_view kNounEndings[] = {"а", "я", "о", "е", "у", "ю", "ы", "и", "ь", "ом", "ем",
                                             "ой", "ей", "ою", "ею", "ью", "ам", "ям", "ах", "ях",
                                             "ами", "ями", "ов", "ев"};
// Endings of the hard masculine declension: a short word typed bare ("сок", "газ") finds its
// case forms ("соков", "газа") but not a word that merely shares its stem ("мёд" and "меди").
constexpr std::string_view kHardEndings[] = {"а", "у", "ом", "е", "ы", "ов", "ам", "ами", "ах"};
// A short noun in "-й" ("чай") declines softly on what the stemmer leaves ("ча": "чая", "чаем").
constexpr std::string_view kShortY = "й";
constexpr std::string_view kSoftEndings[] = {"я", "ю", "е", "и", "ем", "ев", "ям", "ями", "ях"};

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

// Whether some beginning of `word` is within one edit of `stem`, in the sense above.
bool beginsWithinOneEdit(std::string_view stem, std::string_view word)
{
    std::size_t i = 0;
    while (i < stem.size() && i < word.size() && stem[i] == word[i])
        ++i;
    if (i == stem.size())
        return true;
    const std::string_view after = stem.substr(i + 1);
    const std::string_view rest = word.substr(i);
    return rest.starts_with(after)                                        // stem letter extra
        || (!rest.empty() && rest.substr(1).starts_with(after))           // letter replaced
        || (!rest.empty() && rest.substr(1).starts_with(stem.substr(i)))  // letter missing
        || (rest.size() > 1 && !after.empty() && rest[0] == after[0] && rest[1] == stem[i]
            && rest.substr(2).starts_with(after.substr(1)));               // letters swapped
}

std::vector<std::string> toCp1251(const auto &utf8Words)
{
    std::vector<std::string> words;
    for (const std::string_view word : utf8Words)
        words.push_back(utf8ToCp1251(word));
    return words;
}

// Inverse document frequency: a word found on few lines tells them apart.
double weightOf(std::size_t linesHolding, std::size_t lineCount)
{
    return std::log(double(lineCount + 1) / double(linesHolding));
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
    std::size_t excludedWords = 0; // after "кроме"
};

// The name words one query word matches, ascending.
using QueryWord = std::vector<WordId>;

struct Query {
    std::optional<std::string_view> codePrefix;
    std::vector<QueryWord> words;
};

} // namespace

struct WordSearch::Index {
    explicit Index(const ClassifierTable &table);

    SearchResult run(std::string_view query, std::size_t limit) const;
    Query parse(std::string_view query) const;
    QueryWord matchesOf(const std::string &word) const;
    bool isNounEnding(std::string_view ending) const { return m_nounEndings.contains(std::string(ending)); }
    void addWordsWithStem(std::string_view stem, std::vector<WordId> &ids) const;
    std::optional<WordId> idOf(std::string_view word) const;
    std::optional<std::string> withoutFleetingVowel(std::string_view stem) const;
    std::vector<WordId> typoMatchesOf(const std::string &word, const std::string &stem) const;
    std::vector<WordId> sharingTheLongestBeginning(std::string_view stem) const;
    bool isStopWord(const std::string &word) const { return m_stopWords.contains(word); }

    std::vector<Line> m_lines;
    std::vector<Word> m_words; // by folded form
    std::unordered_map<std::string, std::vector<WordId>> m_byStem;
    std::unordered_map<std::string, std::vector<WordId>> m_byReducedStem; // fleeting vowel dropped
    std::string m_fleetingVowels;
    std::unordered_set<std::string> m_stopWords;
    std::vector<std::string> m_hardEndings;
    std::vector<std::string> m_softEndings;
    std::string m_shortY;
    std::unordered_set<std::string> m_nounEndings;
    std::size_t m_longestWord = 0;
    std::array<bool, 256> m_letters{}; // the bytes the names' words are made of
    mutable RussianStemmer m_stemmer;
};

WordSearch::Index::Index(const ClassifierTable &table)
{
    for (const std::string &word : toCp1251(kStopWords))
        m_stopWords.insert(word);
    m_hardEndings = toCp1251(kHardEndings);
    m_softEndings = toCp1251(kSoftEndings);
    m_shortY = utf8ToCp1251(kShortY);
    for (const std::string &ending : toCp1251(kNounEndings))
        m_nounEndings.insert(ending);
    m_fleetingVowels = utf8ToCp1251(kFleetingVowels);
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
            if (isStopWord(word))
                return true;
            if (excluded) {
                ++m_lines[index].excludedWords;
                return true;
            }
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
    std::unordered_map<std::string_view, WordId> idByWord;
    for (WordId id = 0; id < m_words.size(); ++id) {
        Word &word = m_words[id];
        word.stem = m_stemmer.stem(word.folded);
        m_byStem[word.stem].push_back(id);
        if (const auto reduced = withoutFleetingVowel(word.stem))
            m_byReducedStem[*reduced].push_back(id);
        idByWord.emplace(word.folded, id);
        m_longestWord = std::max(m_longestWord, word.folded.size());
        for (const char c : word.folded)
            m_letters[static_cast<unsigned char>(c)] = true;
    }
    for (std::size_t index = 0; index < m_lines.size(); ++index) {
        for (const Occurrence &occurrence : occurrences[index])
            m_lines[index].words.push_back(
                NameWord{occurrence.offset, occurrence.length, idByWord.at(occurrence.folded)});
    }
}

void WordSearch::Index::addWordsWithStem(std::string_view stem, std::vector<WordId> &ids) const
{
    if (const auto found = m_byStem.find(std::string(stem)); found != m_byStem.end())
        ids.insert(ids.end(), found->second.begin(), found->second.end());
}

std::optional<WordId> WordSearch::Index::idOf(std::string_view word) const
{
    const auto it = std::lower_bound(m_words.begin(), m_words.end(), word,
                                     [](const Word &w, std::string_view s) { return w.folded < s; });
    if (it == m_words.end() || it->folded != word)
        return std::nullopt;
    return static_cast<WordId>(it - m_words.begin());
}

std::optional<std::string> WordSearch::Index::withoutFleetingVowel(std::string_view stem) const
{
    // Three letters leave too little to tell words apart once one is dropped.
    if (stem.size() < 4 || m_fleetingVowels.find(stem[stem.size() - 2]) == std::string::npos
        || m_fleetingVowels.find(stem.back()) != std::string::npos)
        return std::nullopt;
    std::string reduced(stem);
    reduced.erase(reduced.size() - 2, 1);
    return reduced;
}

std::vector<WordId> WordSearch::Index::typoMatchesOf(const std::string &word,
                                                     const std::string &stem) const
{
    // A word one edit away stands for its stem's every form. Failing that, a long stem one edit
    // away from the beginning of a word ("стомотолог", "стоматологическая") stands for that word.
    // Two letters no name uses are two edits from every name word (Latin words typed in the wrong
    // layout, mostly): nothing to scan for.
    if (std::count_if(word.begin(), word.end(), [&](char c) {
            return !m_letters[static_cast<unsigned char>(c)];
        }) > 1)
        return {};
    const bool longStem = stem.size() >= kMinTypoWord;
    std::unordered_set<std::string_view> stems;
    for (const Word &candidate : m_words) {
        if (withinOneEdit(word, candidate.folded) || (longStem && withinOneEdit(stem, candidate.stem)))
            stems.insert(candidate.stem);
    }
    std::vector<WordId> ids;
    if (stems.empty() && longStem) {
        for (WordId id = 0; id < m_words.size(); ++id) {
            if (beginsWithinOneEdit(stem, m_words[id].folded))
                ids.push_back(id);
        }
    }
    for (const std::string_view s : stems)
        addWordsWithStem(s, ids);
    return ids;
}

std::vector<WordId> WordSearch::Index::sharingTheLongestBeginning(std::string_view stem) const
{
    std::vector<WordId> ids;
    std::size_t longest = kMinSharedBeginning;
    for (WordId id = 0; id < m_words.size(); ++id) {
        const std::string_view candidate = m_words[id].folded;
        const std::size_t shared = static_cast<std::size_t>(
            std::mismatch(stem.begin(), stem.end(), candidate.begin(), candidate.end()).first
            - stem.begin());
        if (shared > longest)
            ids.clear();
        if (shared >= longest) {
            longest = shared;
            ids.push_back(id);
        }
    }
    return ids;
}

QueryWord WordSearch::Index::matchesOf(const std::string &word) const
{
    const std::string stem = m_stemmer.stem(word);
    QueryWord same;
    if (stem.size() < kMinPrefixStem) {
        const std::string_view ending = std::string_view(word).substr(stem.size());
        if (!ending.empty() && isNounEnding(ending)) {
            // "мясо", "пивом": other case forms of the same short noun.
            std::vector<WordId> stemmed;
            addWordsWithStem(stem, stemmed);
            for (const WordId id : stemmed) {
                if (isNounEnding(std::string_view(m_words[id].folded).substr(stem.size())))
                    same.push_back(id);
            }
        } else {
            // A short word the stemmer left whole ("мёд") or cut at a non-noun ending ("аудит" to
            // "ауд", which would meet "аудио"): the word itself and its hard case forms only, so
            // "мёд" never meets "медь".
            if (const auto id = idOf(word))
                same.push_back(*id);
            for (const std::string &hardEnding : m_hardEndings) {
                if (const auto id = idOf(word + hardEnding))
                    same.push_back(*id);
            }
            if (ending == m_shortY) {
                for (const std::string &softEnding : m_softEndings) {
                    if (const auto id = idOf(stem + softEnding))
                        same.push_back(*id);
                }
            }
        }
    } else {
        addWordsWithStem(stem, same);
        // Fleeting vowels: "уголь" stems to "угол", "угля" to "угл"; "перевозок" keeps its "о".
        if (const auto reduced = withoutFleetingVowel(stem))
            addWordsWithStem(*reduced, same);
        if (const auto found = m_byReducedStem.find(stem); found != m_byReducedStem.end())
            same.insert(same.end(), found->second.begin(), found->second.end());
        auto it = std::lower_bound(m_words.begin(), m_words.end(), stem,
                                   [](const Word &w, const std::string &s) { return w.folded < s; });
        for (; it != m_words.end() && it->folded.starts_with(stem); ++it)
            same.push_back(static_cast<WordId>(it - m_words.begin()));
    }
    if (same.empty() && word.size() >= kMinTypoWord)
        same = typoMatchesOf(word, stem);
    if (same.empty() && stem.size() >= kMinSharedBeginning)
        same = sharingTheLongestBeginning(stem);
    std::sort(same.begin(), same.end());
    same.erase(std::unique(same.begin(), same.end()), same.end());
    return same;
}

Query WordSearch::Index::parse(std::string_view query) const
{
    Query parsed;
    // A leading run of digits and dots that ends the word ("52 обувь", "15.1,") is a code prefix.
    std::size_t start = 0;
    while (start < query.size() && isBlankByte(query[start]))
        ++start;
    std::size_t end = start;
    while (end < query.size() && isCodeChar(query[end]))
        ++end;
    const bool endsWord = end == query.size() || foldedWordByte(query[end]) == '\0';
    if (end > start && query[start] != '.' && endsWord) {
        std::string_view prefix = query.substr(start, end - start);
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
            queryWord = matchesOf(word);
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
        for (const WordId id : parsed.words[q]) {
            matchedWord[id] = 1;
            for (const std::uint32_t line : m_words[id].lines) {
                if (!(held[line] & bit)) {
                    held[line] |= bit;
                    ++linesHolding;
                }
            }
        }
        if (linesHolding)
            weights[q] = weightOf(linesHolding, m_lines.size());
    }

    static_assert(kMaxQueryWords < 32, "one bit per query word");
    const std::uint32_t every = (1u << parsed.words.size()) - 1;
    const auto weightOfWords = [&](std::uint32_t bits) {
        double sum = 0;
        for (std::size_t q = 0; q < parsed.words.size(); ++q) {
            if (bits & (1u << q))
                sum += weights[q];
        }
        return sum;
    };
    struct Ranked {
        std::size_t line;
        bool all;
        double weight;         // of the query words held
        std::size_t unmatched; // the name's words the query leaves unexplained
    };
    std::vector<Ranked> ranked;
    for (std::size_t line = 0; line < m_lines.size(); ++line) {
        if (!held[line] || !inRange(line))
            continue;
        std::size_t unmatched = m_lines[line].excludedWords;
        for (const NameWord &word : m_lines[line].words)
            unmatched += !matchedWord[word.id];
        ranked.push_back(Ranked{line, held[line] == every, weightOfWords(held[line]), unmatched});
    }
    // Among hits of equal weight, a name the query explains whole, or all but one word, is what
    // the user described ("производство мебели": 36.1 before class 36, which adds "прочей
    // продукции..."); beyond that, the broader grouping first.
    const auto explained = [](const Ranked &r) { return std::min<std::size_t>(r.unmatched, 2); };
    const auto better = [&](const Ranked &a, const Ranked &b) {
        if (a.all != b.all)
            return a.all;
        if (a.weight != b.weight)
            return a.weight > b.weight;
        if (explained(a) != explained(b))
            return explained(a) < explained(b);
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

// SPDX-License-Identifier: MIT
#include "core/search.h"

#include "core/keylayout.h"
#include "core/searchindex.h"
#include "core/searchlanguage.h"
#include "core/searchrank.h"
#include "core/searchterms.h"
#include "core/stemmer.h"
#include "core/table.h"
#include "core/thesaurus.h"
#include "core/utils.h"
#include "core/wordfold.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace okved {
namespace {

// A query's words beyond this many are ignored, which bounds the work of any query.
constexpr std::size_t kMaxQueryWords = 16;
static_assert(kMaxQueryWords < 32, "one bit per query word");

// What is blank before a query's code prefix: what trimming removes, and the no-break space, which
// a search reads as a space.
bool isBlankByte(char c)
{
    return isBlank(c) || static_cast<unsigned char>(c) == 0xA0;
}

// Inverse document frequency: a word found on few lines tells them apart.
double weightOf(std::size_t linesHolding, std::size_t lineCount)
{
    return std::log(double(lineCount + 1) / double(linesHolding));
}

// One word of the query as understood. A line holds it when it holds a name word of every part
// (a plain word has one part; a thesaurus term one per classifier word), or is one of the lines
// the thesaurus names for it.
struct QueryWord {
    std::vector<std::vector<WordId>> parts;
    std::vector<std::uint32_t> namedLines;
    bool generic = false;
    bool activity = false;

    bool understood() const { return !namedLines.empty() || !parts.empty(); }
};

QueryWord plainWord(std::vector<WordId> ids)
{
    QueryWord word;
    if (!ids.empty())
        word.parts.push_back(std::move(ids));
    return word;
}

QueryWord termWord(const TermRule &rule)
{
    QueryWord word;
    word.parts = rule.parts;
    word.namedLines = rule.namedLines;
    word.generic = rule.generic;
    word.activity = rule.activity;
    return word;
}

struct Query {
    std::optional<std::string_view> codePrefix;
    std::vector<QueryWord> words;
};

} // namespace

struct WordSearch::Index {
    Index(const ClassifierTable &table, const std::vector<ThesaurusEntry> &thesaurus,
          std::string_view part);

    SearchResult run(std::string_view query, std::size_t limit) const;

    Query parse(std::string_view query) const;
    std::vector<TypedWord> typedWords(std::string_view text) const;
    void read(const std::vector<TypedWord> &typed, std::vector<QueryWord> &words) const;
    std::vector<QueryWord> readWord(const TypedWord &word) const;
    std::vector<QueryWord> partsOfCompound(const TypedWord &word) const;
    std::vector<WordId> formsOf(const std::string &word) const;

    mutable RussianStemmer m_stemmer;
    SearchLanguage m_language;
    SearchIndex m_index;
    ThesaurusTerms m_terms;
};

WordSearch::Index::Index(const ClassifierTable &table, const std::vector<ThesaurusEntry> &thesaurus,
                         std::string_view part)
    : m_language(m_stemmer), m_index(table, m_language, m_stemmer),
      m_terms(thesaurus, part, m_language, m_index, m_stemmer)
{
}

std::vector<TypedWord> WordSearch::Index::typedWords(std::string_view text) const
{
    return typedWordsOf(text, m_language, m_stemmer, m_index.longestWord(), kMaxQueryWords);
}

std::vector<WordId> WordSearch::Index::formsOf(const std::string &word) const
{
    return m_index.formsOf(word, m_stemmer.stem(word));
}

// "автостоянка" as "автомобилей" and "стоянка", when both parts are words the search knows.
std::vector<QueryWord> WordSearch::Index::partsOfCompound(const TypedWord &word) const
{
    const auto compound = m_language.compoundOf(word.folded);
    if (!compound)
        return {};
    QueryWord form = plainWord(formsOf(compound->formWord));
    const std::vector<TypedWord> rest = typedWords(compound->rest);
    if (!form.understood() || rest.size() != 1)
        return {};
    std::vector<QueryWord> parts{std::move(form)};
    if (const TermRule *term = m_terms.termAt(rest, 0))
        parts.push_back(termWord(*term));
    else
        parts.push_back(plainWord(m_index.formsOf(rest[0].folded, rest[0].stem)));
    if (!parts.back().understood())
        return {};
    return parts;
}

// The steps a word not in the thesaurus is tried with, in order; the first that understands it
// decides. A word the thesaurus knows is never corrected into another.
std::vector<QueryWord> WordSearch::Index::readWord(const TypedWord &word) const
{
    if (word.folded.empty())
        return {QueryWord{}};
    if (const auto formWord = m_language.wordOfForm(word.folded))
        return {plainWord(formsOf(*formWord))};
    QueryWord plain = plainWord(m_index.formsOf(word.folded, word.stem));
    if (!plain.understood()) {
        if (std::vector<QueryWord> parts = partsOfCompound(word); !parts.empty())
            return parts;
    }
    if (!plain.understood() && !m_terms.knows(word.stem))
        plain = plainWord(m_index.oneTypoFrom(word.folded, word.stem));
    if (!plain.understood() && !m_terms.knows(word.stem))
        plain = plainWord(m_index.sharingTheLongestBeginning(word.stem));
    plain.generic = m_language.isGeneric(word.stem);
    plain.activity = m_language.isActivityHead(word.stem);
    return {std::move(plain)};
}

void WordSearch::Index::read(const std::vector<TypedWord> &typed,
                             std::vector<QueryWord> &words) const
{
    for (std::size_t at = 0; at < typed.size() && words.size() < kMaxQueryWords;) {
        if (const TermRule *term = m_terms.termAt(typed, at)) {
            words.push_back(termWord(*term));
            at += term->length;
            continue;
        }
        for (QueryWord &word : readWord(typed[at])) {
            if (words.size() < kMaxQueryWords)
                words.push_back(std::move(word));
        }
        ++at;
    }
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
    read(typedWords(query), parsed.words);
    return parsed;
}

namespace {

// Which query words each line holds, one bit per word, and what each word weighs: the rarer over
// the whole table, the more.
struct Holding {
    std::vector<std::uint32_t> held;
    std::vector<std::size_t> namedAt; // the earliest place a query word's codes list the line
    std::vector<double> weights;
    std::vector<char> matchedWord; // name words any query word met
};

Holding holdingOf(const Query &query, const SearchIndex &index)
{
    const std::size_t lineCount = index.lines().size();
    Holding h{
        std::vector<std::uint32_t>(lineCount, 0), std::vector<std::size_t>(lineCount, kNotNamed),
        std::vector<double>(query.words.size(), 0), std::vector<char>(index.words().size(), 0)};
    std::vector<std::uint8_t> partsHeld(lineCount, 0);
    std::vector<std::uint32_t> holding;
    for (std::size_t q = 0; q < query.words.size(); ++q) {
        const QueryWord &word = query.words[q];
        const std::uint32_t bit = 1u << q;
        holding.clear();
        // A line holds the word once it holds all its parts; each part counts a line once.
        for (std::size_t p = 0; p < word.parts.size(); ++p) {
            for (const WordId id : word.parts[p]) {
                h.matchedWord[id] = 1;
                for (const std::uint32_t line : index.words()[id].lines) {
                    if (partsHeld[line] != p)
                        continue;
                    if (++partsHeld[line] == word.parts.size())
                        holding.push_back(line);
                }
            }
        }
        for (const std::vector<WordId> &part : word.parts) {
            for (const WordId id : part) {
                for (const std::uint32_t line : index.words()[id].lines)
                    partsHeld[line] = 0;
            }
        }
        for (std::size_t at = 0; at < word.namedLines.size(); ++at) {
            const std::uint32_t line = word.namedLines[at];
            h.namedAt[line] = std::min(h.namedAt[line], at);
            holding.push_back(line);
        }
        std::size_t linesHolding = 0;
        for (const std::uint32_t line : holding) {
            linesHolding += !(h.held[line] & bit);
            h.held[line] |= bit;
        }
        if (linesHolding)
            h.weights[q] = weightOf(linesHolding, lineCount);
    }
    return h;
}

std::uint32_t bitsOf(const Query &query, bool QueryWord::*flag)
{
    std::uint32_t bits = 0;
    for (std::size_t q = 0; q < query.words.size(); ++q)
        bits |= (query.words[q].*flag ? 1u : 0u) << q;
    return bits;
}

} // namespace

SearchResult WordSearch::Index::run(std::string_view query, std::size_t limit) const
{
    const Query parsed = parse(query);
    const std::vector<SearchIndex::Line> &lines = m_index.lines();
    const auto inRange = [&](std::size_t line) {
        return !parsed.codePrefix || lines[line].code.starts_with(*parsed.codePrefix);
    };
    SearchResult result;
    if (parsed.words.empty()) {
        if (!parsed.codePrefix)
            return result;
        for (std::size_t line = 0; line < lines.size() && result.hits.size() < limit; ++line) {
            if (inRange(line))
                result.hits.push_back(SearchHit{line, true, {}, false});
        }
        return result;
    }

    const Holding holding = holdingOf(parsed, m_index);
    const std::uint32_t all = (1u << parsed.words.size()) - 1;
    const std::uint32_t generic = bitsOf(parsed, &QueryWord::generic);
    std::uint32_t understood = 0;
    for (std::size_t line = 0; line < lines.size(); ++line)
        understood |= holding.held[line];
    // Generic words alone have not told what the user does; a code prefix has.
    const bool toldSomething = understood & ~generic;
    if (!toldSomething && !parsed.codePrefix) {
        result.understoodNothing = true;
        return result;
    }
    // A line holding generic words alone is no answer beside a word that says something. The
    // activity is meaningful though generic: "оптовая торговля мебелью" is not answered whole by
    // the production of furniture.
    const std::uint32_t decisive = (all & ~generic) ? all & ~generic : all;
    const std::uint32_t activity = bitsOf(parsed, &QueryWord::activity);
    const std::uint32_t meaningful = decisive | activity;
    // The activity leads among the names that share the object too ("ремонт стаканов" is not
    // answered by the repair of shoes).
    const auto holdsActivity = [&](std::uint32_t held) {
        return (held & activity) == activity && (held & decisive & ~activity);
    };
    const auto weightOfWords = [&](std::uint32_t bits) {
        double sum = 0;
        for (std::size_t q = 0; q < parsed.words.size(); ++q) {
            if (bits & (1u << q))
                sum += holding.weights[q];
        }
        return sum;
    };

    std::vector<RankedLine> ranked;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const std::uint32_t held = holding.held[line];
        if (!(held & decisive) || !inRange(line))
            continue;
        std::size_t unexplained = lines[line].excludedWords;
        for (const SearchIndex::NameWord &word : lines[line].words)
            unexplained += !holding.matchedWord[word.id];
        ranked.push_back(RankedLine{line, (held & meaningful) == meaningful, holding.namedAt[line],
                                    holdsActivity(held), weightOfWords(held), unexplained,
                                    lines[line].code.size(), lines[line].name.size()});
    }
    const std::size_t kept = std::min(limit, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(kept),
                      ranked.end(), rankedBefore);
    ranked.resize(kept);

    for (const RankedLine &r : ranked) {
        SearchHit hit{r.line, r.holdsEveryWord, {}, r.namedAt != kNotNamed};
        for (const SearchIndex::NameWord &word : lines[r.line].words) {
            if (holding.matchedWord[word.id])
                hit.matchedWords.push_back(NameSpan{word.offset, word.length});
        }
        result.hits.push_back(std::move(hit));
    }
    result.partial = !result.hits.empty() && !result.hits.front().holdsEveryWord;
    result.understoodNothing = result.hits.empty() && !toldSomething;
    return result;
}

bool IsSearchQuery(std::string_view query)
{
    return std::any_of(query.begin(), query.end(),
                       [](char c) { return foldedWordByte(c) != '\0'; });
}

WordSearch::WordSearch(const ClassifierTable &table, std::string_view thesaurusPart)
    : WordSearch(table, builtInThesaurus(), thesaurusPart)
{
}

WordSearch::WordSearch(const ClassifierTable &table, const std::vector<ThesaurusEntry> &thesaurus,
                       std::string_view thesaurusPart)
    : m_index(std::make_unique<const Index>(table, thesaurus, thesaurusPart))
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
        std::string retyped = retypedInRussianLayout(query);
        SearchResult again = m_index->run(retyped, limit);
        if (!again.hits.empty()) {
            again.retypedInRussian = true;
            again.retypedQuery = std::move(retyped);
            return again;
        }
    }
    return result;
}

} // namespace okved

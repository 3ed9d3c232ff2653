// SPDX-License-Identifier: MIT
#include "core/search.h"

#include "core/edition.h"
#include "core/keylayout.h"
#include "core/searchindex.h"
#include "core/searchlanguage.h"
#include "core/searchnotes.h"
#include "core/searchrank.h"
#include "core/searchterms.h"
#include "core/searchverbs.h"
#include "core/stemmer.h"
#include "core/table.h"
#include "core/thesaurus.h"
#include "core/utils.h"
#include "core/wordfold.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>

namespace okved {
namespace {

// No limit on the hits.
constexpr std::size_t kAllHits = std::numeric_limits<std::size_t>::max();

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
// the thesaurus names for it. A term's own words as typed are its `ownParts`: a name holding
// them holds the term in the query's own wording.
struct QueryWord {
    std::vector<std::vector<WordId>> parts;
    std::vector<std::vector<WordId>> ownParts;
    // The activity a term's own words state ("аренда" of "аренда экскаватора"), its forms.
    std::vector<std::vector<WordId>> activityParts;
    std::vector<std::uint32_t> namedLines;
    bool generic = false;
    bool activity = false;
    bool fromThesaurus = false;
    bool aside = false; // of the place, client or manner: tells hits apart, finds none alone
    bool mode = false;  // says the means of transport

    bool understood() const { return !namedLines.empty() || !parts.empty(); }
};

QueryWord plainWord(std::vector<WordId> ids)
{
    QueryWord word;
    if (!ids.empty())
        word.parts.push_back(std::move(ids));
    return word;
}

QueryWord termWord(const TermRule &rule, std::vector<std::vector<WordId>> ownParts)
{
    QueryWord word;
    word.parts = rule.parts;
    word.ownParts = std::move(ownParts);
    word.namedLines = rule.namedLines;
    word.generic = rule.generic;
    word.activity = rule.activity;
    word.fromThesaurus = true;
    return word;
}

struct Query {
    std::optional<std::string_view> codePrefix;
    std::vector<QueryWord> words;
    bool retailFirst = false; // sells, and says neither wholesale nor retail
    bool sells = false;       // speaks of trade at all
};

struct Holding;
struct QueryBits;

} // namespace

struct WordSearch::Index {
    Index(const ClassifierTable &table, const std::vector<ThesaurusEntry> &thesaurus,
          std::string_view part, const Index *known = nullptr);

    SearchResult run(std::string_view query, std::size_t limit,
                     std::size_t *meaningfulWords = nullptr,
                     std::size_t *carriersByMode = nullptr) const;
    SearchResult linesOfCode(std::string_view codePrefix, std::size_t limit) const;
    std::vector<NameSpan> wordsMetIn(std::string_view query, std::string_view text) const;
    std::vector<RankedLine> candidates(const Query &query, const Holding &holding,
                                       const QueryBits &bits) const;
    RankedLine rankedLineOf(std::size_t line, const Query &query, const Holding &holding,
                            const QueryBits &bits) const;
    std::vector<SearchHit> bestHits(std::vector<RankedLine> &ranked, const Holding &holding,
                                    const QueryBits &bits, std::size_t limit) const;

    Query parse(std::string_view query) const;
    std::vector<TypedWord> typedWords(std::string_view text) const;
    std::string knownStemOf(const TypedWord &word) const;
    void read(const std::vector<TypedWord> &typed, Query &query) const;
    static bool sellsUnsaidHow(const std::vector<TypedWord> &said, const SearchLanguage &language);
    std::vector<TypedWord> activitiesOfVerbs(const std::vector<TypedWord> &typed) const;
    std::optional<std::string> nounOfVerb(const TypedWord &word) const;
    std::vector<QueryWord> readWord(const std::vector<TypedWord> &typed, std::size_t at) const;
    std::vector<QueryWord> readWord(const TypedWord &word) const;
    std::vector<QueryWord> partsOfCompound(const TypedWord &word) const;
    std::vector<WordId> formsOf(const std::string &word) const;
    QueryWord termWordAt(const TermRule &term, const std::vector<TypedWord> &typed,
                         std::size_t at) const;

    bool m_ofNotes = false; // the lines are the items of notes
    // Whether a word unknown to the lines is read as a typo of one of theirs: not in the notes of
    // another edition, whose many words would answer a typo the names do not with a far-off code.
    bool m_correctsWords = true;
    mutable RussianStemmer m_stemmer;
    SearchLanguage m_language;
    SearchIndex m_index;
    ThesaurusTerms m_terms;
    VerbNouns m_verbNouns;
};

// `known`: an index whose words' stems this one takes rather than stems again.
WordSearch::Index::Index(const ClassifierTable &table, const std::vector<ThesaurusEntry> &thesaurus,
                         std::string_view part, const Index *known)
    : m_language(m_stemmer),
      m_index(table, m_language, m_stemmer, known ? &known->m_index : nullptr),
      m_terms(thesaurus, part, m_language, m_index, m_stemmer)
{
}

std::vector<TypedWord> WordSearch::Index::typedWords(std::string_view text) const
{
    std::vector<TypedWord> typed =
        typedWordsOf(text, m_language, m_stemmer, m_index.longestWord(), kMaxQueryWords);
    for (TypedWord &word : typed)
        word.stem = knownStemOf(word);
    return typed;
}

// The stemmer reads some nouns as verbs ("автомобили" to "автомоб", cutting "-или"): a word whose
// stem no name and no term has, but that is a known stem with a noun's ending, is that noun.
std::string WordSearch::Index::knownStemOf(const TypedWord &word) const
{
    if (word.stem.empty() || m_index.hasStem(word.stem) || m_terms.knows(word.stem))
        return word.stem;
    const std::string_view folded = word.folded;
    for (std::size_t cut = 1; cut <= 3 && cut + 3 <= folded.size(); ++cut) {
        const std::string base(folded.substr(0, folded.size() - cut));
        if (m_language.isNounEnding(folded.substr(folded.size() - cut))
            && (m_index.hasStem(base) || m_terms.knows(base)))
            return base;
    }
    return word.stem;
}

std::vector<WordId> WordSearch::Index::formsOf(const std::string &word) const
{
    return m_index.formsOf(word, m_stemmer.stem(word));
}

// The term found at typed word `at`, with the forms of its words as typed: "корма" is the making
// of feed to the thesaurus, and the names saying "кормами" hold the query's own word.
QueryWord WordSearch::Index::termWordAt(const TermRule &term, const std::vector<TypedWord> &typed,
                                        std::size_t at) const
{
    std::vector<std::vector<WordId>> own;
    std::vector<std::vector<WordId>> activity;
    bool ownFound = true;
    for (std::size_t i = at; i < at + term.length; ++i) {
        if (std::vector<WordId> ids = m_index.formsOf(typed[i].folded, typed[i].stem); !ids.empty())
            own.push_back(std::move(ids));
        else
            ownFound = false;
        if (m_language.isActivityHead(typed[i].stem))
            activity.push_back(m_index.formsOfActivity(typed[i].folded, typed[i].stem));
    }
    QueryWord word = termWord(term, ownFound ? std::move(own) : std::vector<std::vector<WordId>>{});
    if (!word.activity)
        word.activityParts = std::move(activity);
    return word;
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
        parts.push_back(termWordAt(*term, rest, 0));
    else
        parts.push_back(plainWord(m_index.formsOf(rest[0].folded, rest[0].stem)));
    if (!parts.back().understood())
        return {};
    return parts;
}

// Typed word `at`, read alone or, when the names lack it, as the term that holds it.
std::vector<QueryWord> WordSearch::Index::readWord(const std::vector<TypedWord> &typed,
                                                   std::size_t at) const
{
    std::vector<QueryWord> read = readWord(typed[at]);
    if (read.size() != 1 || read.front().understood() || !m_terms.knows(typed[at].stem))
        return read;
    // "производство окон": the names say no "окон", the term "производство пластиковых окон"
    // does, and the code it names is the answer.
    if (const TermRule *term = m_terms.termHolding(typed, at))
        return {termWord(*term, {})};
    return read;
}

// The steps a word not in the thesaurus is tried with, in order; the first that understands it
// decides. A word the thesaurus knows is never corrected into another.
std::vector<QueryWord> WordSearch::Index::readWord(const TypedWord &word) const
{
    if (word.folded.empty())
        return {QueryWord{}};
    if (const auto formWord = m_language.wordOfForm(word.folded))
        return {plainWord(formsOf(*formWord))};
    QueryWord plain = plainWord(m_index.formsOfActivity(word.folded, word.stem));
    if (!plain.understood()) {
        if (std::vector<QueryWord> parts = partsOfCompound(word); !parts.empty())
            return parts;
    }
    // A verb's activity is what the user said: never corrected into a word it resembles.
    const bool correctable = m_correctsWords && !word.verb && !m_terms.knows(word.stem);
    if (!plain.understood() && correctable)
        plain = plainWord(m_index.oneTypoFrom(word.folded, word.stem));
    if (!plain.understood() && correctable)
        plain = plainWord(m_index.sharingTheLongestBeginning(word.stem));
    plain.generic = m_language.isGeneric(word.stem);
    plain.activity = m_language.isActivityHead(word.stem);
    return {std::move(plain)};
}

// The typed words with each verb form read as the activity it names ("чиню" as "ремонт"), so that
// "ремонтирую холодильники" meets the term "ремонт холодильников" and "пеку" is never "пек".
std::vector<TypedWord>
WordSearch::Index::activitiesOfVerbs(const std::vector<TypedWord> &typed) const
{
    std::vector<TypedWord> said = typed;
    for (TypedWord &word : said) {
        std::optional<std::string> activity = m_language.activityOfVerb(word.folded);
        if (!activity)
            activity = nounOfVerb(word);
        if (activity) {
            word.stem = m_stemmer.stem(*activity);
            word.folded = std::move(*activity);
            word.aside = false;
            word.verb = true;
        }
    }
    return said;
}

// A word neither the names nor the thesaurus know, read as a verb's form: the first noun of its
// activity that they know ("сношу": "снос", "ведём": "ведение").
std::optional<std::string> WordSearch::Index::nounOfVerb(const TypedWord &word) const
{
    if (word.folded.empty() || m_terms.knows(word.stem))
        return std::nullopt;
    std::vector<std::string> nouns = m_verbNouns.nounsOf(word.folded);
    if (nouns.empty() || !m_index.formsOf(word.folded, word.stem).empty())
        return std::nullopt;
    for (std::string &noun : nouns) {
        const std::string stem = m_stemmer.stem(noun);
        if (m_index.hasStem(stem) || m_terms.knows(stem))
            return std::move(noun);
    }
    return std::nullopt;
}

// Word by word, the longest thesaurus term first, of the words as typed ("строим дома") or with
// the verbs read as their activities ("ремонтирую холодильники"); the typed words win a tie.
// Whether the words speak of trade without saying whether wholesale or retail.
bool WordSearch::Index::sellsUnsaidHow(const std::vector<TypedWord> &said,
                                       const SearchLanguage &language)
{
    bool sells = false;
    for (const TypedWord &word : said) {
        switch (language.tradeOf(word.stem)) {
        case SearchLanguage::Trade::None: break;
        case SearchLanguage::Trade::Any: sells = true; break;
        case SearchLanguage::Trade::Wholesale:
        case SearchLanguage::Trade::Retail: return false;
        }
    }
    return sells;
}

void WordSearch::Index::read(const std::vector<TypedWord> &typed, Query &query) const
{
    const std::vector<TypedWord> said = activitiesOfVerbs(typed);
    query.retailFirst = sellsUnsaidHow(said, m_language);
    query.sells = std::any_of(said.begin(), said.end(), [&](const TypedWord &word) {
        return m_language.tradeOf(word.stem) != SearchLanguage::Trade::None;
    });
    std::vector<QueryWord> &words = query.words;
    for (std::size_t at = 0; at < typed.size() && words.size() < kMaxQueryWords;) {
        const std::vector<TypedWord> *termWords = &typed;
        const TermRule *term = m_terms.termAt(typed, at);
        if (const TermRule *saidTerm = m_terms.termAt(said, at);
            saidTerm && (!term || saidTerm->length > term->length)) {
            termWords = &said;
            term = saidTerm;
        }
        if (term) {
            words.push_back(termWordAt(*term, *termWords, at));
            words.back().mode =
                std::any_of(said.begin() + static_cast<std::ptrdiff_t>(at),
                            said.begin() + static_cast<std::ptrdiff_t>(at + term->length),
                            [&](const TypedWord &w) { return m_language.isTransportMode(w.stem); });
            words.back().aside =
                std::all_of(said.begin() + static_cast<std::ptrdiff_t>(at),
                            said.begin() + static_cast<std::ptrdiff_t>(at + term->length),
                            [](const TypedWord &w) { return w.aside; });
            at += term->length;
            continue;
        }
        for (QueryWord &word : readWord(said, at)) {
            word.aside = said[at].aside && !word.activity;
            word.mode = m_language.isTransportMode(said[at].stem);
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
    read(typedWords(query), parsed);
    return parsed;
}

namespace {

// Which query words each line holds, one bit per word, and what each word weighs: the rarer over
// the whole table, the more. `ownHeld`: the words a line holds in the query's own wording, not
// through the thesaurus.
struct Holding {
    std::vector<std::uint32_t> held;
    std::vector<std::uint32_t> ownHeld;
    std::vector<std::uint32_t> activityHeld; // the words whose activity a line holds
    std::vector<std::size_t> namedAt; // the earliest place a query word's codes list the line
    std::vector<double> weights;
    std::vector<char> matchedWord;  // name words any query word met
    std::vector<char> activityWord; // name words a query word of an activity met
    bool sells = false;             // a query word of an activity is one of trade
};

// Appends to `holding` the lines that hold a name word of every one of `parts`, each once.
// `partsHeld` is all zero before and after.
void addLinesHoldingEvery(const std::vector<std::vector<WordId>> &parts, const SearchIndex &index,
                          std::vector<std::uint8_t> &partsHeld, std::vector<char> &matchedWord,
                          std::vector<std::uint32_t> &holding)
{
    for (std::size_t p = 0; p < parts.size(); ++p) {
        for (const WordId id : parts[p]) {
            matchedWord[id] = 1;
            for (const std::uint32_t line : index.words()[id].lines) {
                if (partsHeld[line] != p)
                    continue;
                if (++partsHeld[line] == parts.size())
                    holding.push_back(line);
            }
        }
    }
    for (const std::vector<WordId> &part : parts) {
        for (const WordId id : part) {
            for (const std::uint32_t line : index.words()[id].lines)
                partsHeld[line] = 0;
        }
    }
}

// The lines that hold query word `q`, as the thesaurus reads it and as typed, marked in `h`.
void holdWord(const QueryWord &word, std::size_t q, const SearchIndex &index, Holding &h,
              std::vector<std::uint8_t> &partsHeld)
{
    const std::uint32_t bit = 1u << q;
    std::vector<std::uint32_t> holding;
    std::vector<std::uint32_t> holdingOwn;
    addLinesHoldingEvery(word.parts, index, partsHeld, h.matchedWord, holding);
    addLinesHoldingEvery(word.ownParts, index, partsHeld, h.matchedWord, holdingOwn);
    for (std::size_t at = 0; at < word.namedLines.size(); ++at) {
        const std::uint32_t line = word.namedLines[at];
        h.namedAt[line] = std::min(h.namedAt[line], at);
        holding.push_back(line);
    }
    if (!word.fromThesaurus)
        holdingOwn = holding;
    holding.insert(holding.end(), holdingOwn.begin(), holdingOwn.end());
    std::size_t linesHolding = 0;
    for (const std::uint32_t line : holding) {
        linesHolding += !(h.held[line] & bit);
        h.held[line] |= bit;
    }
    for (const std::uint32_t line : holdingOwn)
        h.ownHeld[line] |= bit;
    if (word.activity) {
        for (const std::uint32_t line : holding)
            h.activityHeld[line] |= bit;
        for (const std::vector<WordId> &part : word.parts) {
            for (const WordId id : part)
                h.activityWord[id] = 1;
        }
    }
    if (linesHolding)
        h.weights[q] = weightOf(linesHolding, index.lines().size());
}

// A term's activity decides among the codes the thesaurus names for it ("аренда экскаватора":
// the rental of machinery before the works done with it), not beyond.
void holdTermActivity(const QueryWord &word, std::size_t q, const SearchIndex &index, Holding &h,
                      std::vector<std::uint8_t> &partsHeld)
{
    if (word.activityParts.empty())
        return;
    std::vector<std::uint32_t> holding;
    addLinesHoldingEvery(word.activityParts, index, partsHeld, h.matchedWord, holding);
    for (const std::uint32_t line : holding) {
        if (std::find(word.namedLines.begin(), word.namedLines.end(), line)
            != word.namedLines.end())
            h.activityHeld[line] |= 1u << q;
    }
}

Holding holdingOf(const Query &query, const SearchIndex &index)
{
    const std::size_t lineCount = index.lines().size();
    Holding h{
        std::vector<std::uint32_t>(lineCount, 0),   std::vector<std::uint32_t>(lineCount, 0),
        std::vector<std::uint32_t>(lineCount, 0),   std::vector<std::size_t>(lineCount, kNotNamed),
        std::vector<double>(query.words.size(), 0), std::vector<char>(index.words().size(), 0),
        std::vector<char>(index.words().size(), 0)};
    h.sells = query.sells;
    std::vector<std::uint8_t> partsHeld(lineCount, 0);
    for (std::size_t q = 0; q < query.words.size(); ++q) {
        holdWord(query.words[q], q, index, h, partsHeld);
        holdTermActivity(query.words[q], q, index, h, partsHeld);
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

namespace {

// The kinds of the query's words, one bit per word.
struct QueryBits {
    std::uint32_t all = 0;
    std::uint32_t generic = 0;
    std::uint32_t decisive = 0;   // the words a line must hold one of to be an answer; not aside
    std::uint32_t activity = 0;   // the words that are the kind of activity the query states
    std::uint32_t stated = 0;     // those, and the terms whose own words state one
    std::uint32_t meaningful = 0; // what a line holding every word holds
    std::uint32_t thesaurus = 0;  // read by a thesaurus term
    std::uint32_t aside = 0;      // of the place, client or manner, and not decisive
    std::uint32_t mode = 0;       // the means of transport
};

QueryBits bitsOfQuery(const Query &query, std::uint32_t understood)
{
    QueryBits bits;
    bits.all = (1u << query.words.size()) - 1;
    bits.generic = bitsOf(query, &QueryWord::generic);
    // A line holding generic words alone is no answer beside a word that says something. The
    // activity is meaningful though generic: "оптовая торговля мебелью" is not answered whole by
    // the production of furniture.
    bits.aside = bitsOf(query, &QueryWord::aside);
    // Words aside decide when nothing else the query says is in the names.
    if (const std::uint32_t told = bits.all & ~bits.generic & ~bits.aside; told & understood)
        bits.decisive = told;
    else
        bits.decisive = (bits.all & ~bits.generic) ? bits.all & ~bits.generic : bits.all;
    bits.activity = bitsOf(query, &QueryWord::activity);
    bits.stated = bits.activity;
    for (std::size_t q = 0; q < query.words.size(); ++q)
        bits.stated |= (query.words[q].activityParts.empty() ? 0u : 1u) << q;
    bits.meaningful = bits.decisive | bits.activity;
    bits.aside &= ~bits.decisive;
    bits.thesaurus = bitsOf(query, &QueryWord::fromThesaurus);
    bits.mode = bitsOf(query, &QueryWord::mode);
    return bits;
}

// The query words any line holds.
std::uint32_t understoodWords(const Holding &holding)
{
    std::uint32_t understood = 0;
    for (const std::uint32_t held : holding.held)
        understood |= held;
    return understood;
}

// Found through the thesaurus when the line holds a word of the query only as the thesaurus reads
// it: it names the code, or the name holds the classifier's words a term stands for.
FoundIn foundInOf(std::uint32_t held, std::uint32_t ownHeld, const QueryBits &bits)
{
    return held & ~ownHeld & bits.meaningful ? FoundIn::Thesaurus : FoundIn::Name;
}

} // namespace

// A code-only query: the lines whose codes begin with it, in code order.
SearchResult WordSearch::Index::linesOfCode(std::string_view codePrefix, std::size_t limit) const
{
    SearchResult result;
    const std::vector<SearchIndex::Line> &lines = m_index.lines();
    for (std::size_t line = 0; line < lines.size() && result.hits.size() < limit; ++line) {
        if (lines[line].code.starts_with(codePrefix))
            result.hits.push_back(SearchHit{line, true, {}, false});
    }
    return result;
}

namespace {

// The activity leads among the names that share the object too ("ремонт стаканов" is not answered
// by the repair of shoes).
bool holdsActivityOf(std::size_t line, const Holding &holding, const QueryBits &bits)
{
    return (holding.activityHeld[line] & bits.stated) == bits.stated
        && (holding.held[line] & bits.decisive & ~bits.activity);
}

// A name that begins with another activity than the query's is of that one: "ремонт
// мотоциклов" is not answered by "Торговля мотоциклами ...; техническое обслуживание и ремонт".
// Trade is one activity whether the name says retail or wholesale.
bool beginsWithOtherActivity(const SearchIndex::Line &line, const SearchIndex &index,
                             const SearchLanguage &language, const Holding &holding,
                             const QueryBits &bits)
{
    if (!bits.activity || !line.beginsWithActivity)
        return false;
    const WordId head = line.words.front().id;
    if (holding.activityWord[head])
        return false;
    return !holding.sells
        || language.tradeOf(index.words()[head].stem) == SearchLanguage::Trade::None;
}

// A word aside weighs half: the place or the client says less of the activity than its object
// does.
double weightOfWords(std::uint32_t held, const Holding &holding, const QueryBits &bits)
{
    double sum = 0;
    for (std::size_t q = 0; q < holding.weights.size(); ++q) {
        if (held & (1u << q))
            sum += holding.weights[q] * (bits.aside & (1u << q) ? 0.5 : 1.0);
    }
    return sum;
}

// The name's words no query word met, its excluded ones among them.
std::size_t unexplainedIn(const SearchIndex::Line &line, const Holding &holding)
{
    std::size_t unexplained = line.excludedWords;
    for (const SearchIndex::NameWord &word : line.words)
        unexplained += !holding.matchedWord[word.id];
    return unexplained;
}

} // namespace

RankedLine WordSearch::Index::rankedLineOf(std::size_t line, const Query &query,
                                           const Holding &holding, const QueryBits &bits) const
{
    const SearchIndex::Line &name = m_index.lines()[line];
    const std::uint32_t held = holding.held[line];
    const bool every = (held & bits.meaningful) == bits.meaningful;
    // The means counts where the line holds every word or is a carrier's, by its name or as the
    // code the thesaurus names ("такси"): the making of aircraft is no flight.
    const bool carries = every || name.carrier || holding.namedAt[line] != kNotNamed;
    const bool holdsMode = !bits.mode || ((held & bits.mode) == bits.mode && carries);
    return RankedLine{line,
                      every,
                      every && (held & bits.aside) == bits.aside,
                      holdsMode,
                      holding.namedAt[line],
                      holdsActivityOf(line, holding, bits),
                      query.retailFirst && name.wholesale,
                      weightOfWords(held, holding, bits),
                      beginsWithOtherActivity(name, m_index, m_language, holding, bits),
                      unexplainedIn(name, holding),
                      name.rankedCodeLength,
                      name.repeatedBelow,
                      name.name.size()};
}

// Every line holding a decisive word, within the code prefix, with what ranks it.
std::vector<RankedLine> WordSearch::Index::candidates(const Query &query, const Holding &holding,
                                                      const QueryBits &bits) const
{
    const std::vector<SearchIndex::Line> &lines = m_index.lines();
    std::vector<RankedLine> ranked;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const std::uint32_t held = holding.held[line];
        // A word aside finds a line alone only where the thesaurus names it ("при переезде"), never
        // by its name ("на дому" is no "товарами для дома").
        const bool found =
            (held & bits.decisive) || ((held & bits.aside) && holding.namedAt[line] != kNotNamed);
        if (found && (!query.codePrefix || lines[line].code.starts_with(*query.codePrefix)))
            ranked.push_back(rankedLineOf(line, query, holding, bits));
    }
    return ranked;
}

// The best `limit` of `ranked` as hits, their matched words marked.
std::vector<SearchHit> WordSearch::Index::bestHits(std::vector<RankedLine> &ranked,
                                                   const Holding &holding, const QueryBits &bits,
                                                   std::size_t limit) const
{
    const std::size_t kept = std::min(limit, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(kept),
                      ranked.end(), rankedBefore);
    ranked.resize(kept);
    std::vector<SearchHit> hits;
    for (const RankedLine &r : ranked) {
        SearchHit hit{r.line,
                      r.holdsEveryWord,
                      {},
                      r.namedAt != kNotNamed,
                      foundInOf(holding.held[r.line], holding.ownHeld[r.line], bits)};
        for (const SearchIndex::NameWord &word : m_index.lines()[r.line].words) {
            if (holding.matchedWord[word.id])
                hit.matchedWords.push_back(NameSpan{word.offset, word.length});
        }
        hits.push_back(std::move(hit));
    }
    return hits;
}

namespace {

// How many of the best lines short of every word, right after those holding every word, are
// carriers by the means of transport the query says ("на такси").
std::size_t carriersByModeIn(const std::vector<RankedLine> &ranked)
{
    std::size_t count = 0;
    for (const RankedLine &r : ranked) {
        if (r.holdsEveryWord)
            continue;
        if (!r.holdsMode)
            break;
        ++count;
    }
    return count;
}

} // namespace

// `meaningfulWords`, when given, is set to how many of the query's words a line holding every
// word holds; `carriersByMode` to how many of the best hits short of every word carry by the means
// of transport the query says.
SearchResult WordSearch::Index::run(std::string_view query, std::size_t limit,
                                    std::size_t *meaningfulWords, std::size_t *carriersByMode) const
{
    const Query parsed = parse(query);
    if (parsed.words.empty())
        return parsed.codePrefix ? linesOfCode(*parsed.codePrefix, limit) : SearchResult{};
    const Holding holding = holdingOf(parsed, m_index);
    const std::uint32_t understood = understoodWords(holding);
    const QueryBits bits = bitsOfQuery(parsed, understood);
    if (meaningfulWords)
        *meaningfulWords = static_cast<std::size_t>(std::popcount(bits.meaningful));
    // Generic words alone have not told what the user does; a code prefix has.
    const bool toldSomething = understood & ~bits.generic;
    SearchResult result;
    if (!toldSomething && !parsed.codePrefix) {
        result.understoodNothing = true;
        return result;
    }
    std::vector<RankedLine> ranked = candidates(parsed, holding, bits);
    // A note's item of another activity names what the code is not for the query: "производство
    // самолетов для перевозки пассажиров" is no flight.
    if (m_ofNotes)
        std::erase_if(ranked, [](const RankedLine &r) { return r.otherActivity; });
    result.hits = bestHits(ranked, holding, bits, limit);
    if (carriersByMode)
        *carriersByMode = bits.mode ? carriersByModeIn(ranked) : 0;
    result.partial = !result.hits.empty() && !result.hits.front().holdsEveryWord;
    result.understoodNothing = result.hits.empty() && !toldSomething;
    return result;
}

std::vector<NameSpan> WordSearch::Index::wordsMetIn(std::string_view query,
                                                    std::string_view text) const
{
    const Query parsed = parse(query);
    if (parsed.words.empty())
        return {};
    const Holding holding = holdingOf(parsed, m_index);
    std::vector<NameSpan> met;
    std::string word;
    const std::array<char, 256> &fold = wordFoldTable();
    forEachWord(text, [&](std::size_t offset, std::size_t length) {
        word.resize(length);
        for (std::size_t i = 0; i < length; ++i)
            word[i] = fold[static_cast<unsigned char>(text[offset + i])];
        if (const auto id = m_index.idOf(word); id && holding.matchedWord[*id])
            met.push_back(NameSpan{offset, length});
        return true;
    });
    return met;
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

WordSearch::WordSearch(const ClassifierTable &table, std::string_view thesaurusPart,
                       const EditionNotes &notes)
    : WordSearch(table, builtInThesaurus(), thesaurusPart, &notes)
{
}

WordSearch::WordSearch(const ClassifierTable &table, std::string_view thesaurusPart,
                       const CounterpartNotes &counterparts)
    : WordSearch(table, builtInThesaurus(), thesaurusPart)
{
    readNotes(counterparts.notes, counterparts.codesFor, FoundIn::CounterpartNote);
}

WordSearch::WordSearch(const ClassifierTable &table, const std::vector<ThesaurusEntry> &thesaurus,
                       std::string_view thesaurusPart, const EditionNotes *notes)
    : m_index(std::make_unique<const Index>(table, thesaurus, thesaurusPart))
{
    if (!notes)
        return;
    const SearchIndex &names = m_index->m_index;
    readNotes(
        *notes,
        [&](std::string_view code) {
            return names.lineOfCode(code) ? std::vector{code} : std::vector<std::string_view>{};
        },
        FoundIn::Note);
}

void WordSearch::readNotes(
    const EditionNotes &notes,
    const std::function<std::vector<std::string_view>(std::string_view)> &codesFor, FoundIn foundIn)
{
    m_noteCodesFor = codesFor;
    // Each item once, under its own code: the codes it is for are asked when it is found.
    m_noteItems = std::make_unique<const NoteItems>(
        notes, [this](std::string_view code) { return !m_noteCodesFor(code).empty(); });
    // The notes are read in their own words: the thesaurus's everyday words lead to the names.
    auto noteIndex = std::make_unique<Index>(m_noteItems->table(), std::vector<ThesaurusEntry>{},
                                             "", m_index.get());
    noteIndex->m_ofNotes = true;
    noteIndex->m_correctsWords = foundIn != FoundIn::CounterpartNote;
    m_noteIndex = std::move(noteIndex);
    m_notesFoundIn = foundIn;
}

WordSearch::~WordSearch() = default;

const WordSearch &WordSearch::builtIn()
{
    return Edition::all().front()->search();
}

namespace {

// Whether `hits` holds one of `line`.
const SearchHit *hitOf(const std::vector<SearchHit> &hits, std::size_t line)
{
    const auto it = std::find_if(hits.begin(), hits.end(),
                                 [&](const SearchHit &hit) { return hit.line == line; });
    return it == hits.end() ? nullptr : &*it;
}

// The names' hits with the notes' lines put in: below the names holding every word (the codes the
// thesaurus names for the query among them), above the rest. A line both found is told as found
// in its note.
std::vector<SearchHit> withNotedLines(const std::vector<SearchHit> &named,
                                      const std::vector<std::size_t> &noted, FoundIn foundIn,
                                      std::size_t carriersByMode, std::size_t limit)
{
    const auto byName = [](const SearchHit &hit) { return hit.holdsEveryWord; };
    std::vector<SearchHit> hits;
    for (const SearchHit &hit : named) {
        if (byName(hit))
            hits.push_back(hit);
    }
    // A carrier by the means the query says ("Деятельность такси") before a note's item that
    // names the means in passing ("перевозку пассажиров на паромах, водных такси").
    for (const SearchHit &hit : named) {
        if (!byName(hit) && carriersByMode > 0) {
            hits.push_back(hit);
            --carriersByMode;
        }
    }
    for (const std::size_t line : noted) {
        if (hitOf(hits, line))
            continue;
        SearchHit hit{line, true, {}, false};
        if (const SearchHit *alsoNamed = hitOf(named, line))
            hit = *alsoNamed;
        hit.holdsEveryWord = true;
        hit.foundIn = foundIn;
        hits.push_back(std::move(hit));
    }
    for (const SearchHit &hit : named) {
        if (!byName(hit) && !hitOf(hits, hit.line))
            hits.push_back(hit);
    }
    if (hits.size() > limit)
        hits.resize(limit);
    return hits;
}

} // namespace

SearchResult WordSearch::findAsTyped(std::string_view query, std::size_t limit) const
{
    if (!m_noteIndex)
        return m_index->run(query, limit);
    const std::vector<std::size_t> noted = notedLines(query, limit);
    // With noted lines, every hit of the names: a noted line the names find too is shown with its
    // names' marks wherever it ranks among them, so that a smaller limit gives the first hits of a
    // greater one, marks and all.
    std::size_t carriersByMode = 0;
    SearchResult result =
        m_index->run(query, noted.empty() ? limit : kAllHits, nullptr, &carriersByMode);
    if (noted.empty()) {
        if (result.hits.size() > limit)
            result.hits.resize(limit);
        return result;
    }
    result.hits = withNotedLines(result.hits, noted, m_notesFoundIn, carriersByMode, limit);
    result.partial = !result.hits.front().holdsEveryWord;
    result.understoodNothing = false;
    return result;
}

// The lines whose notes' items hold every word close together, best first, each once, at most
// `limit`: a long item that lists many things holds many words far apart by chance.
std::vector<std::size_t> WordSearch::notedLines(std::string_view query, std::size_t limit) const
{
    std::vector<std::size_t> noted;
    const ClassifierTable &items = m_noteItems->table();
    std::size_t meaningful = 0;
    for (const SearchHit &hit : m_noteIndex->run(query, kAllHits, &meaningful).hits) {
        if (!hit.holdsEveryWord || noted.size() == limit)
            break;
        const Record &item = items.record(hit.line);
        if (!holdsTogether(item.name, hit.matchedWords, meaningful))
            continue;
        for (const std::string_view code : m_noteCodesFor(item.code)) {
            if (const auto line = m_index->m_index.lineOfCode(code))
                addNotedLine(*line, noted, limit);
        }
    }
    return noted;
}

// `line` among the noted lines, unless there already, with the narrower codes that repeat its
// name: the narrowest, the one a business registers, in its place, and it just after.
void WordSearch::addNotedLine(std::size_t line, std::vector<std::size_t> &noted,
                              std::size_t limit) const
{
    const std::vector<SearchIndex::Line> &lines = m_index->m_index.lines();
    std::size_t narrowest = line;
    while (lines[narrowest].repeatedBelow)
        ++narrowest;
    const auto add = [&](std::size_t each) {
        if (noted.size() < limit && std::find(noted.begin(), noted.end(), each) == noted.end())
            noted.push_back(each);
    };
    add(narrowest);
    for (std::size_t each = line; each < narrowest; ++each)
        add(each);
}

std::vector<NameSpan> WordSearch::wordsMetIn(std::string_view query, std::string_view text) const
{
    if (!IsSearchQuery(query))
        return {};
    return (m_noteIndex ? *m_noteIndex : *m_index).wordsMetIn(query, text);
}

SearchResult WordSearch::find(std::string_view query, std::size_t limit) const
{
    if (!IsSearchQuery(query) || limit == 0)
        return {};
    SearchResult result = findAsTyped(query, limit);
    if (result.hits.empty() && hasLatinLetter(query)) {
        std::string retyped = retypedInRussianLayout(query);
        SearchResult again = findAsTyped(retyped, limit);
        if (!again.hits.empty()) {
            again.retypedInRussian = true;
            again.retypedQuery = std::move(retyped);
            return again;
        }
    }
    return result;
}

} // namespace okved

// SPDX-License-Identifier: MIT
#include "core/searchindex.h"

#include "core/searchlanguage.h"
#include "core/stemmer.h"
#include "core/table.h"
#include "core/wordfold.h"

#include <algorithm>
#include <unordered_set>

namespace okved {
namespace {

// Shorter stems begin too many unrelated words ("мед": медицинской, медной, медалей).
constexpr std::size_t kMinPrefixStem = 4;
// Shorter words are one typo away from too many others.
constexpr std::size_t kMinTypoWord = 5;
// A long word whose forms the names lack may share a long beginning with a word they have:
// "программирование" and "программного". Shorter shared beginnings are chance ("химчистка" and
// "химическая" share three letters, "туризм" and "туристических" four).
constexpr std::size_t kMinSharedBeginning = 7;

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
    return rest.starts_with(after)                                       // stem letter extra
        || (!rest.empty() && rest.substr(1).starts_with(after))          // letter replaced
        || (!rest.empty() && rest.substr(1).starts_with(stem.substr(i))) // letter missing
        || (rest.size() > 1 && !after.empty() && rest[0] == after[0] && rest[1] == stem[i]
            && rest.substr(2).starts_with(after.substr(1))); // letters swapped
}

} // namespace

// The words of the names as first met, numbered in that order, and where each line has them.
struct SearchIndex::Reading {
    struct Occurrence {
        std::uint32_t offset;
        std::uint32_t length;
        std::uint32_t met;
    };
    std::vector<std::vector<Occurrence>> occurrences; // by line
    std::unordered_map<std::string, std::uint32_t> metByWord;
    std::vector<Word> met;
};

SearchIndex::SearchIndex(const ClassifierTable &table, const SearchLanguage &language,
                         RussianStemmer &stemmer, const SearchIndex *known)
    : m_language(language)
{
    Reading reading;
    readNames(table, reading);
    const std::vector<WordId> idOfMet = sortWords(reading);
    stemWords(stemmer, known);
    placeWords(reading, idOfMet);
}

// Each name's counted words, folded: not stop words, not in an excluded part.
void SearchIndex::readNames(const ClassifierTable &table, Reading &reading)
{
    reading.occurrences.resize(table.count());
    reading.metByWord.reserve(table.count() * 2);
    m_lineByCode.reserve(table.count());
    m_lines.reserve(table.count());
    const std::array<char, 256> &fold = wordFoldTable();
    std::string word;
    for (std::size_t index = 0; index < table.count(); ++index) {
        const Record &record = table.record(index);
        const std::string_view name = record.name;
        m_lines.push_back(Line{record.code, name, {}});
        m_lines.back().rankedCodeLength = m_lines.back().code.size();
        m_lineByCode.emplace(m_lines.back().code, static_cast<std::uint32_t>(index));
        SearchLanguage::Exclusion excluded = SearchLanguage::Exclusion::None;
        std::size_t previousEnd = 0;
        forEachWord(name, [&](std::size_t offset, std::size_t length) {
            const std::string_view gap = name.substr(previousEnd, offset - previousEnd);
            previousEnd = offset + length;
            word.resize(length);
            for (std::size_t i = 0; i < length; ++i)
                word[i] = fold[static_cast<unsigned char>(name[offset + i])];
            if (m_language.endsExclusion(excluded, gap, word))
                excluded = SearchLanguage::Exclusion::None;
            if (const auto opened = m_language.exclusionOpenedBy(word);
                opened != SearchLanguage::Exclusion::None)
                excluded = opened;
            if (m_language.isStopWord(word))
                return true;
            if (excluded != SearchLanguage::Exclusion::None) {
                ++m_lines[index].excludedWords;
                return true;
            }
            countWord(word, index, offset, length, reading);
            return true;
        });
        if (index > 0)
            markRepeatedBelow(m_lines[index - 1], m_lines[index]);
    }
}

void SearchIndex::markRepeatedBelow(Line &broader, Line &next)
{
    if (next.code.size() <= broader.code.size() || !next.code.starts_with(broader.code)
        || next.name.size() != broader.name.size())
        return;
    const std::array<char, 256> &fold = wordFoldTable();
    broader.repeatedBelow = std::equal(
        broader.name.begin(), broader.name.end(), next.name.begin(), [&](char a, char b) {
            return fold[static_cast<unsigned char>(a)] == fold[static_cast<unsigned char>(b)];
        });
    if (broader.repeatedBelow)
        next.rankedCodeLength = broader.rankedCodeLength;
}

void SearchIndex::countWord(const std::string &word, std::size_t line, std::size_t offset,
                            std::size_t length, Reading &reading)
{
    const auto [found, added] =
        reading.metByWord.try_emplace(word, static_cast<std::uint32_t>(reading.met.size()));
    if (added)
        reading.met.push_back(Word{word, {}, {}});
    std::vector<std::uint32_t> &lines = reading.met[found->second].lines;
    if (lines.empty() || lines.back() != line)
        lines.push_back(static_cast<std::uint32_t>(line));
    reading.occurrences[line].push_back(Reading::Occurrence{
        static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length), found->second});
}

// The words in folded order, as m_words keeps them; the id each met word gets.
std::vector<WordId> SearchIndex::sortWords(Reading &reading)
{
    std::vector<Word> &met = reading.met;
    std::vector<std::uint32_t> order(met.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return met[a].folded < met[b].folded; });
    std::vector<WordId> idOfMet(met.size());
    m_words.reserve(met.size());
    for (const std::uint32_t i : order) {
        idOfMet[i] = static_cast<WordId>(m_words.size());
        m_words.push_back(std::move(met[i]));
    }
    return idOfMet;
}

// Each word's stem, taken from `known` where it has the word, and the ways to it by stem.
void SearchIndex::stemWords(RussianStemmer &stemmer, const SearchIndex *known)
{
    m_byStem.reserve(m_words.size());
    for (WordId id = 0; id < m_words.size(); ++id) {
        Word &word = m_words[id];
        if (const auto same = known ? known->idOf(word.folded) : std::nullopt)
            word.stem = known->m_words[*same].stem;
        else
            word.stem = stemmer.stem(word.folded);
        m_byStem[word.stem].push_back(id);
        if (const auto reduced = m_language.withoutFleetingVowel(word.stem))
            m_byReducedStem[*reduced].push_back(id);
        m_longestWord = std::max(m_longestWord, word.folded.size());
        for (const char c : word.folded)
            m_letters[static_cast<unsigned char>(c)] = true;
    }
}

// Each line's words by their ids, and whether they make it a name of wholesale or of transport.
void SearchIndex::placeWords(const Reading &reading, const std::vector<WordId> &idOfMet)
{
    // The words of each kind, found by the kind's few stems rather than each word looked up.
    enum Kind : char { Wholesale = 1, Carriage = 2, Head = 4 };
    std::vector<char> kinds(m_words.size(), 0);
    const auto mark = [&](const WordSet &stems, Kind kind) {
        for (const std::string &stem : stems) {
            if (const auto found = m_byStem.find(stem); found != m_byStem.end()) {
                for (const WordId id : found->second)
                    kinds[id] |= kind;
            }
        }
    };
    mark(m_language.wholesaleStems(), Wholesale);
    mark(m_language.carriageStems(), Carriage);
    mark(m_language.headStems(), Head);
    for (std::size_t index = 0; index < m_lines.size(); ++index) {
        Line &line = m_lines[index];
        for (const Reading::Occurrence &occurrence : reading.occurrences[index]) {
            const WordId id = idOfMet[occurrence.met];
            line.words.push_back(NameWord{occurrence.offset, occurrence.length, id});
            line.wholesale = line.wholesale || (kinds[id] & Wholesale);
            line.carrier = line.carrier || (kinds[id] & Carriage);
        }
        // A name that begins with another activity is not a carrier's, whatever it carries:
        // "Производство ... вагонов для перевозки грузов".
        if (!line.words.empty()) {
            const char head = kinds[line.words.front().id];
            line.beginsWithActivity = head & Head;
            line.carrier = line.carrier && (!(head & Head) || (head & Carriage));
        }
    }
}

std::optional<std::uint32_t> SearchIndex::lineOfCode(std::string_view code) const
{
    if (const auto found = m_lineByCode.find(code); found != m_lineByCode.end())
        return found->second;
    return std::nullopt;
}

void SearchIndex::addWordsWithStem(std::string_view stem, std::vector<WordId> &ids) const
{
    if (const auto found = m_byStem.find(std::string(stem)); found != m_byStem.end())
        ids.insert(ids.end(), found->second.begin(), found->second.end());
}

std::optional<WordId> SearchIndex::idOf(std::string_view word) const
{
    const auto it =
        std::lower_bound(m_words.begin(), m_words.end(), word,
                         [](const Word &w, std::string_view s) { return w.folded < s; });
    if (it == m_words.end() || it->folded != word)
        return std::nullopt;
    return static_cast<WordId>(it - m_words.begin());
}

std::vector<WordId> SearchIndex::formsOf(std::string_view word, std::string_view stem) const
{
    if (stem.size() < kMinPrefixStem)
        return formsOfShortWord(word, stem);
    std::vector<WordId> same;
    addWordsWithStem(stem, same);
    // Fleeting vowels: "уголь" stems to "угол", "угля" to "угл"; "перевозок" keeps its "о".
    if (const auto reduced = m_language.withoutFleetingVowel(stem))
        addWordsWithStem(*reduced, same);
    if (const auto found = m_byReducedStem.find(std::string(stem)); found != m_byReducedStem.end())
        same.insert(same.end(), found->second.begin(), found->second.end());
    auto it = std::lower_bound(m_words.begin(), m_words.end(), stem,
                               [](const Word &w, std::string_view s) { return w.folded < s; });
    for (; it != m_words.end() && it->folded.starts_with(stem); ++it)
        same.push_back(static_cast<WordId>(it - m_words.begin()));
    return same;
}

// A stem too short to begin words with.
std::vector<WordId> SearchIndex::formsOfShortWord(std::string_view word,
                                                  std::string_view stem) const
{
    std::vector<WordId> same;
    const std::string_view ending = word.substr(stem.size());
    if (!ending.empty() && m_language.isNounEnding(ending)) {
        // "мясо", "пивом": other case forms of the same short noun.
        std::vector<WordId> stemmed;
        addWordsWithStem(stem, stemmed);
        for (const WordId id : stemmed) {
            const std::string_view theirs =
                std::string_view(m_words[id].folded).substr(stem.size());
            if (m_language.isNounEnding(theirs))
                same.push_back(id);
        }
        return same;
    }
    // A short word the stemmer left whole ("мёд") or cut at a non-noun ending ("аудит" to "ауд",
    // which would meet "аудио"): the word itself and its hard case forms only, so "мёд" never
    // meets "медь".
    if (const auto id = idOf(word))
        same.push_back(*id);
    for (const std::string &hardEnding : m_language.hardEndings()) {
        if (const auto id = idOf(std::string(word) + hardEnding))
            same.push_back(*id);
    }
    if (ending == m_language.shortY()) {
        for (const std::string &softEnding : m_language.softEndings()) {
            if (const auto id = idOf(std::string(stem) + softEnding))
                same.push_back(*id);
        }
    }
    return same;
}

std::vector<WordId> SearchIndex::formsOfActivity(std::string_view word, std::string_view stem) const
{
    const auto *synonyms = m_language.synonymsOf(stem);
    if (!synonyms)
        return formsOf(word, stem);
    std::vector<WordId> ids;
    for (const SearchLanguage::Synonym &synonym : *synonyms) {
        const std::vector<WordId> forms =
            synonym.stem == stem ? formsOf(word, stem) : formsOf(synonym.folded, synonym.stem);
        ids.insert(ids.end(), forms.begin(), forms.end());
    }
    return ids;
}

std::vector<WordId> SearchIndex::oneTypoFrom(std::string_view word, std::string_view stem) const
{
    // Two letters no name uses are two edits from every name word (Latin words typed in the wrong
    // layout, mostly): nothing to scan for.
    if (word.size() < kMinTypoWord
        || std::count_if(word.begin(), word.end(),
                         [&](char c) { return !m_letters[static_cast<unsigned char>(c)]; })
            > 1)
        return {};
    const bool longStem = stem.size() >= kMinTypoWord;
    std::unordered_set<std::string_view> stems;
    for (const Word &candidate : m_words) {
        if (withinOneEdit(word, candidate.folded)
            || (longStem && withinOneEdit(stem, candidate.stem)))
            stems.insert(candidate.stem);
    }
    std::vector<WordId> ids;
    // A long stem one edit from the beginning of a word ("стомотолог", "стоматологическая").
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

std::vector<WordId> SearchIndex::sharingTheLongestBeginning(std::string_view stem) const
{
    std::vector<WordId> ids;
    if (stem.size() < kMinSharedBeginning)
        return ids;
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

} // namespace okved

// SPDX-License-Identifier: MIT
#include "core/searchterms.h"

#include "core/searchlanguage.h"
#include "core/stemmer.h"
#include "core/thesaurusformat.h"
#include "core/wordfold.h"

#include <algorithm>

namespace okved {
namespace {

// A thesaurus term or its classifier's words are a few words; more are no term.
constexpr std::size_t kMaxTermWords = 16;

} // namespace

// Walks the text once, carrying `aside` from a stop word to the words after it. Stop words and
// words left out are not returned and do not count towards `limit`.
std::vector<TypedWord> typedWordsOf(std::string_view text, const SearchLanguage &language,
                                    RussianStemmer &stemmer, std::size_t longest, std::size_t limit)
{
    std::vector<TypedWord> words;
    if (limit == 0)
        return words;
    SearchLanguage::Aside aside = SearchLanguage::Aside::None;
    forEachWord(text, [&](std::size_t offset, std::size_t length) {
        // A word this long is neither folded nor stemmed, but an empty entry keeps its place, so
        // it still counts as a word of the text.
        if (length > longest + 1) {
            words.push_back(TypedWord{});
        } else {
            std::string word = foldedText(text.substr(offset, length));
            if (language.isStopWord(word)) {
                // Each stop word replaces the state, so one that opens nothing ends the aside
                // begun before it.
                aside = language.asideOpenedBy(word);
                return true;
            }
            std::string stem = stemmer.stem(word);
            // Has to come before the check for words left out: a word of these kinds ends the
            // aside, even one opened by "без", and is itself kept along with what follows.
            if (language.isActivityHead(stem) || language.isDistinction(stem)
                || language.isTransportMode(stem))
                aside = SearchLanguage::Aside::None;
            if (aside == SearchLanguage::Aside::Left)
                return true;
            const bool isAside = aside == SearchLanguage::Aside::Kept;
            words.push_back(TypedWord{std::move(word), std::move(stem), isAside});
        }
        return words.size() < limit;
    });
    return words;
}

ThesaurusTerms::ThesaurusTerms(const std::vector<ThesaurusEntry> &thesaurus, std::string_view part,
                               const SearchLanguage &language, const SearchIndex &index,
                               RussianStemmer &stemmer)
    : m_language(language), m_index(index), m_stemmer(stemmer)
{
    for (const ThesaurusEntry &entry : thesaurus) {
        const TermRule meaning = meaningOf(entry, part);
        for (const std::string &term : entry.terms)
            add(term, meaning);
    }
}

std::vector<TypedWord> ThesaurusTerms::typedWords(std::string_view text) const
{
    return typedWordsOf(text, m_language, m_stemmer, m_index.longestWord(), kMaxTermWords);
}

// What every term of `entry` stands for, read once for them all: all but the term's length.
TermRule ThesaurusTerms::meaningOf(const ThesaurusEntry &entry, std::string_view part)
{
    // The length stays unset here because it belongs to each term; add() fills it in on its own
    // copy.
    TermRule rule;
    const std::vector<TypedWord> words = typedWords(entry.words);
    for (const TypedWord &word : words) {
        m_knownStems.insert(word.stem);
        // The stem is known even when the index has no form of the word, but an empty part is not
        // added, as no line could ever match it.
        if (std::vector<WordId> ids = m_index.formsOfActivity(word.folded, word.stem); !ids.empty())
            rule.parts.push_back(std::move(ids));
    }
    if (const std::vector<std::string> *codes = entry.codesIn(part)) {
        for (const std::string &code : *codes) {
            // Codes the index does not have are skipped; the rest keep the order in which the
            // entry lists them.
            if (auto line = m_index.lineOfCode(code)) {
                // A code whose name the narrower one below repeats is named as that one.
                while (m_index.lines()[*line].repeatedBelow)
                    ++*line;
                rule.namedLines.push_back(*line);
            }
        }
    }
    // all_of is true for an empty range, so an entry without words has to be ruled out first, or
    // it would count as both generic and an activity.
    const auto every = [&](bool (SearchLanguage::*kind)(std::string_view) const) {
        return !words.empty() && std::all_of(words.begin(), words.end(), [&](const TypedWord &w) {
            return (m_language.*kind)(w.stem);
        });
    };
    // An entry that lists codes is not generic, even when it has none for this part.
    rule.generic = entry.codes.empty() && every(&SearchLanguage::isGeneric);
    rule.activity = every(&SearchLanguage::isActivityHead);
    return rule;
}

void ThesaurusTerms::add(const std::string &term, const TermRule &meaning)
{
    TermRule rule = meaning;
    const std::vector<TypedWord> termWords = typedWords(term);
    rule.length = termWords.size();
    for (const TypedWord &word : termWords)
        m_knownStems.insert(word.stem);
    if (rule.length == 0)
        return;
    m_longestTerm = std::max(m_longestTerm, rule.length);
    // The rule's index is the size of m_rules before the push below, so these two steps must keep
    // their order.
    m_ruleByKey.emplace(keyOf(termWords, 0, rule.length), m_rules.size());
    m_rules.push_back(std::move(rule));
}

// Terms and queries both get their keys through here, so they meet whichever form of the stem was
// typed: "угол" gives "угл", and a stem without a fleeting vowel is used as it is.
std::string ThesaurusTerms::wordKeyOf(const TypedWord &word) const
{
    return m_language.withoutFleetingVowel(word.stem).value_or(word.stem);
}

// Rarely asked, so read from the terms' keys as they are rather than from an index of their
// words that every search would pay to build.
const TermRule *ThesaurusTerms::termHolding(const std::vector<TypedWord> &typed,
                                            std::size_t at) const
{
    const std::string word = wordKeyOf(typed[at]);
    std::vector<std::string> said;
    for (const TypedWord &typedWord : typed)
        said.push_back(wordKeyOf(typedWord));
    // The word alone is too little to choose a term by: another word of the query must be in it.
    std::size_t bestShared = 2;
    // One past the last rule stands for "none found", and lets the first term that shares two
    // words win the tie test below.
    std::size_t best = m_rules.size();
    for (const auto &[key, rule] : m_ruleByKey) {
        std::size_t words = 0;
        std::size_t shared = 0;
        bool holdsWord = false;
        // keyOf ends each stem with a blank, the last one too, so the search for it succeeds on
        // every round and `end + 1` finally reaches the key's size.
        for (std::size_t start = 0; start < key.size();) {
            const std::size_t end = key.find(' ', start);
            const std::string_view stem = std::string_view(key).substr(start, end - start);
            ++words;
            holdsWord = holdsWord || stem == word;
            shared += std::find(said.begin(), said.end(), stem) != said.end();
            start = end + 1;
        }
        // More shared words win, and among equals the rule added earlier, so the result does not
        // hang on the order the map is walked in. If rules 5 and 2 share two words each, rule 2 is
        // chosen; a rule 9 sharing three beats both.
        if (words > 1 && holdsWord && shared >= bestShared
            && (shared > bestShared || rule < best)) {
            bestShared = shared;
            best = rule;
        }
    }
    return best < m_rules.size() ? &m_rules[best] : nullptr;
}

std::string ThesaurusTerms::keyOf(const std::vector<TypedWord> &words, std::size_t at,
                                  std::size_t length) const
{
    std::vector<std::string> stems;
    for (std::size_t i = at; i < at + length; ++i)
        stems.push_back(wordKeyOf(words[i]));
    // Sorting makes the key the same for any order of the words: stems "b", "a" and "a", "b" both
    // give "a b ".
    std::sort(stems.begin(), stems.end());
    std::string key;
    for (const std::string &stem : stems)
        key.append(stem).push_back(' ');
    return key;
}

const TermRule *ThesaurusTerms::termAt(const std::vector<TypedWord> &typed, std::size_t at) const
{
    // The longest run is tried first, so a term of two words wins over a term that is only its
    // first word. With three words typed, `at` 1 and a longest term of 4, lengths 2 and 1 are
    // tried. `at` must not exceed the number of words, or the unsigned difference wraps round.
    for (std::size_t length = std::min(m_longestTerm, typed.size() - at); length > 0; --length) {
        if (const auto found = m_ruleByKey.find(keyOf(typed, at, length));
            found != m_ruleByKey.end())
            return &m_rules[found->second];
    }
    return nullptr;
}

} // namespace okved

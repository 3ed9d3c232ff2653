// SPDX-License-Identifier: MIT
#pragma once

#include "core/searchindex.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace okved {

class RussianStemmer;
class SearchLanguage;
struct ThesaurusEntry;

// A word as typed, folded, with its stem; both empty for a word too long to be any name's.
// `aside`: said of the place, the client or the manner ("в горы", "для заводов", "на дому"),
// after a preposition; it tells hits apart but finds none alone.
struct TypedWord {
    std::string folded;
    std::string stem;
    bool aside = false;
    bool verb = false; // read from a verb's form as the activity it names
};

// The words of Windows-1251 `text`, stop words left out, at most `limit` of them. A word longer
// than `longest` + 1 bytes matches nothing, and is kept empty without being folded or stemmed.
// The words a preposition begins are aside, up to the next stop word or a word of an activity
// ("по ремонту обуви" is no aside); those "без" begins are left out, being what is not asked for.
std::vector<TypedWord> typedWordsOf(std::string_view text, const SearchLanguage &language,
                                    RussianStemmer &stemmer, std::size_t longest,
                                    std::size_t limit);

// A thesaurus term as one table and thesaurus part read it.
struct TermRule {
    std::size_t length = 0;                 // the term's words, stop words left out
    std::vector<std::vector<WordId>> parts; // the classifier's words the table has, their forms
    std::vector<std::uint32_t> namedLines;  // the part's codes that the table has, best first
    // A term of words alone takes their kind: "продаю" is "торговля", generic and an activity.
    bool generic = false;
    bool activity = false;
};

// The thesaurus's terms over one index: found in typed words by their stems, a fleeting vowel
// dropped ("вывесок", "вывески"), in any order ("студия йоги", "йога студия").
class ThesaurusTerms {
public:
    // Reads every term of `thesaurus` with the codes of part `part`; nothing is kept of it.
    ThesaurusTerms(const std::vector<ThesaurusEntry> &thesaurus, std::string_view part,
                   const SearchLanguage &language, const SearchIndex &index,
                   RussianStemmer &stemmer);

    // The longest term that begins at typed word `at`, or null. Where two entries share a term,
    // the first in the thesaurus wins.
    const TermRule *termAt(const std::vector<TypedWord> &typed, std::size_t at) const;

    // For typed word `at` that no term stands on alone but some terms hold ("окон" of "установка
    // окон"), the term holding it that shares most of the other typed words, the first in the
    // thesaurus of those that share as many; null when no term holds it and another typed word.
    const TermRule *termHolding(const std::vector<TypedWord> &typed, std::size_t at) const;

    // Whether `stem` is a word of the thesaurus, of a term or of the classifier's words.
    bool knows(const std::string &stem) const { return m_knownStems.contains(stem); }

private:
    TermRule meaningOf(const ThesaurusEntry &entry, std::string_view part);
    void add(const std::string &term, const TermRule &meaning);
    std::vector<TypedWord> typedWords(std::string_view text) const;
    std::string keyOf(const std::vector<TypedWord> &words, std::size_t at,
                      std::size_t length) const;
    std::string wordKeyOf(const TypedWord &word) const;

    const SearchLanguage &m_language;
    const SearchIndex &m_index;
    RussianStemmer &m_stemmer;
    std::vector<TermRule> m_rules;
    std::unordered_map<std::string, std::size_t> m_ruleByKey;
    std::size_t m_longestTerm = 0;
    std::unordered_set<std::string> m_knownStems;
};

} // namespace okved

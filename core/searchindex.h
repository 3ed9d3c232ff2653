// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace okved {

class ClassifierTable;
class RussianStemmer;
class SearchLanguage;

using WordId = std::uint32_t;

// The words of a table's names, and the ways one query word can meet them. Words are folded
// Windows-1251; "stem" means RussianStemmer's stem.
class SearchIndex {
public:
    struct Word {
        std::string folded;
        std::string stem;
        std::vector<std::uint32_t> lines; // ascending, each once
    };

    // A counted word of a name: not a stop word, not in an excluded part.
    struct NameWord {
        std::uint32_t offset;
        std::uint32_t length;
        WordId id;
    };

    struct Line {
        std::string_view code;
        std::string_view name;
        std::vector<NameWord> words;
        std::size_t excludedWords = 0;
        bool wholesale = false; // the name is of wholesale trade or its agents
        bool carrier = false; // the name is of transport: "транспорта", "перевозки"
        // The name begins with a word of an activity ("Торговля мотоциклами"): the activity it
        // is of, whatever other activities it names after.
        bool beginsWithActivity = false;
        // The code right below, narrower, bears the same name ("24.3" and "24.30"): the narrower
        // one is what a business registers, and it ranks in the broader one's place, just before
        // it; `rankedCodeLength` is the length of the broadest code bearing the name.
        bool repeatedBelow = false;
        std::size_t rankedCodeLength = 0;
    };

    // One pass over every name of `table`, which must outlive the index. The stems of the words
    // `known` has are taken from it rather than stemmed again.
    SearchIndex(const ClassifierTable &table, const SearchLanguage &language,
                RussianStemmer &stemmer, const SearchIndex *known = nullptr);

    const std::vector<Line> &lines() const { return m_lines; }
    const std::vector<Word> &words() const { return m_words; }
    std::size_t longestWord() const { return m_longestWord; }
    // Whether some name word has stem `stem`.
    bool hasStem(const std::string &stem) const { return m_byStem.contains(stem); }
    // The name word `word` (folded), if some name has it.
    std::optional<WordId> idOf(std::string_view word) const;
    // The line of `code`, if the table has it.
    std::optional<std::uint32_t> lineOfCode(std::string_view code) const;

    // The matching steps, each returning the name words one query word meets (unsorted, maybe
    // repeated). The search tries them in the order they are declared here.

    // Forms of the same word: by stem (a fleeting vowel allowed), or words the stem begins when it
    // is long enough to say something; a short stem only its own case forms.
    std::vector<WordId> formsOf(std::string_view word, std::string_view stem) const;
    // formsOf, and for a word of an activity the forms of the others the names say it with:
    // "производство" finds "изготовление" too.
    std::vector<WordId> formsOfActivity(std::string_view word, std::string_view stem) const;
    // Words one typo from `word` (one letter replaced, added, dropped, or two swapped), standing
    // for their stems' every form; failing that, words whose beginning a long stem is one typo
    // from.
    std::vector<WordId> oneTypoFrom(std::string_view word, std::string_view stem) const;
    // The words sharing the longest beginning of seven letters or more with `stem`.
    std::vector<WordId> sharingTheLongestBeginning(std::string_view stem) const;

private:
    struct Reading;
    void readNames(const ClassifierTable &table, Reading &reading);
    static void markRepeatedBelow(Line &broader, Line &next);
    void countWord(const std::string &word, std::size_t line, std::size_t offset,
                   std::size_t length, Reading &reading);
    std::vector<WordId> sortWords(Reading &reading);
    void stemWords(RussianStemmer &stemmer, const SearchIndex *known);
    void placeWords(const Reading &reading, const std::vector<WordId> &idOfMet);
    std::vector<WordId> formsOfShortWord(std::string_view word, std::string_view stem) const;
    void addWordsWithStem(std::string_view stem, std::vector<WordId> &ids) const;

    const SearchLanguage &m_language;
    std::vector<Line> m_lines;
    std::vector<Word> m_words; // by folded form
    std::unordered_map<std::string, std::vector<WordId>> m_byStem;
    std::unordered_map<std::string, std::vector<WordId>> m_byReducedStem; // fleeting vowel dropped
    std::unordered_map<std::string_view, std::uint32_t> m_lineByCode;
    std::size_t m_longestWord = 0;
    std::array<bool, 256> m_letters{}; // the bytes the names' words are made of
};

} // namespace okved

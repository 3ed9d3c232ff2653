// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace okved {

class RussianStemmer;

// Words looked up by any string_view without a copy.
struct WordHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view word) const
    {
        return std::hash<std::string_view>{}(word);
    }
};
using WordSet = std::unordered_set<std::string, WordHash, std::equal_to<>>;

// The Russian rules the word search reads words by, kept apart from its index. Every word given
// or returned is folded Windows-1251 (wordfold.h); "stem" means RussianStemmer's stem.
class SearchLanguage {
public:
    // Stems the rules' own words once, with `stemmer`.
    explicit SearchLanguage(RussianStemmer &stemmer);

    // Words that say nothing about an activity ("и", "для", "кроме"); ignored on both sides.
    bool isStopWord(std::string_view word) const { return m_stopWords.contains(word); }

    // Words that say too little to decide alone ("услуги", "деятельность", "производство"): a
    // query whose only matched words are these has not been understood.
    bool isGeneric(std::string_view stem) const { return m_genericStems.contains(stem); }

    // Words that name the kind of activity ("торговля", "ремонт", "перевозка"): names holding the
    // query's activity come before names that only share its object.
    bool isActivityHead(std::string_view stem) const { return m_headStems.contains(stem); }

    // A word of an activity and the others the names say it with ("производство",
    // "изготовление"), each folded with its stem; null for a word of no such group.
    struct Synonym {
        std::string folded;
        std::string stem;
    };
    const std::vector<Synonym> *synonymsOf(std::string_view stem) const;

    // The words of trade, and of its two kinds: a query that sells without saying which is
    // answered by retail before wholesale ("продаю посуду" is rarely a wholesaler's).
    enum class Trade { None, Any, Wholesale, Retail };
    Trade tradeOf(std::string_view stem) const;

    // The channels of trade the classifier tells codes apart by ("через Интернет", "на рынках"):
    // never aside, though a preposition comes before them.
    bool isDistinction(std::string_view stem) const { return m_distinctionStems.contains(stem); }

    // The means of transport ("на такси", "по железной дороге", "курьером"): never aside, and
    // a carrier by the means the query says comes before one by another.
    bool isTransportMode(std::string_view stem) const { return m_modeStems.contains(stem); }
    // The words a carrier's name says its activity with ("транспорта", "перевозки").
    bool isCarriage(std::string_view stem) const { return m_carriageStems.contains(stem); }

    // The stems of the kinds above, for marking a whole index's words at once.
    const WordSet &headStems() const { return m_headStems; }
    const WordSet &wholesaleStems() const { return m_wholesaleStems; }
    const WordSet &carriageStems() const { return m_carriageStems; }

    // The activity a verb form names, in the classifier's word, in any person and tense:
    // "ремонтирую", "чиним", "ремонтировал" are "ремонт"; "пеку", "печём" are "выпечка". Nothing
    // for a word that is no form of the verbs people say what they do with.
    std::optional<std::string> activityOfVerb(std::string_view word) const;

    // What a stop word of a query begins: words aside (after "в", "на", "для", "по"...), words
    // left out (after "без"), or neither.
    enum class Aside { None, Kept, Left };
    Aside asideOpenedBy(std::string_view stopWord) const;

    // The part of a name an activity excludes. "кроме" reaches to the next ';' or ", и": "кроме
    // урановой и ториевой руд" excludes both ores. "без" is narrower, one phrase: it ends at the
    // next punctuation mark or "и" ("без защитных покрытий и с защитными покрытиями").
    enum class Exclusion { None, Except, Without };
    Exclusion exclusionOpenedBy(std::string_view word) const;
    // Whether `word`, reached after the separators `gap`, ends an excluded part of kind `open`.
    bool endsExclusion(Exclusion open, std::string_view gap, std::string_view word) const;

    // The short-word rule's endings: of nouns, of the hard masculine declension, and the soft ones
    // that follow a short noun's "-й" ("чай": "чая").
    bool isNounEnding(std::string_view ending) const { return m_nounEndings.contains(ending); }
    const std::vector<std::string> &hardEndings() const { return m_hardEndings; }
    const std::vector<std::string> &softEndings() const { return m_softEndings; }
    std::string_view shortY() const { return m_shortY; }

    // The stem with its fleeting vowel dropped ("угол" to "угл"), when it has one.
    std::optional<std::string> withoutFleetingVowel(std::string_view stem) const;

    // A word built from a combining form ("автостоянка", "зоомагазин", "энергоаудит") read as its
    // parts: the classifier's word for the form ("автомобилей", "животных", "энергетического") and
    // the rest of the word ("стоянка"). Nothing when no form begins the word or the rest is too
    // short to be a word of its own.
    struct Compound {
        std::string formWord;
        std::string rest;
    };
    std::optional<Compound> compoundOf(std::string_view word) const;
    // A combining form typed alone ("авто", "фото") as the classifier's word for it; not the
    // three-letter ones, which are words of their own ("мед" is honey).
    std::optional<std::string> wordOfForm(std::string_view word) const;

private:
    static std::vector<std::vector<Synonym>> synonymGroupsOf(RussianStemmer &stemmer);

    struct VerbStem {
        std::string stem;
        const std::vector<std::string> *endings;
        std::string activity;
    };

    struct CombiningForm {
        std::string form;
        std::string word;
    };

    WordSet m_stopWords;
    WordSet m_asidePrepositions;
    WordSet m_genericStems;
    WordSet m_headStems;
    WordSet m_distinctionStems;
    WordSet m_modeStems;
    WordSet m_carriageStems;
    WordSet m_tradeStems;
    WordSet m_wholesaleStems;
    WordSet m_retailStems;
    WordSet m_nounEndings;
    std::vector<std::string> m_hardEndings;
    std::vector<std::string> m_softEndings;
    std::vector<CombiningForm> m_combiningForms;         // longest form first
    std::vector<std::vector<std::string>> m_verbEndings; // by conjugation
    std::vector<VerbStem> m_verbStems;
    std::vector<std::string> m_reflexive;
    std::vector<std::vector<Synonym>> m_synonymGroups;
    std::string m_shortY;
    std::string m_fleetingVowels;
    std::string m_except;
    std::string m_without;
    std::string m_and;
};

} // namespace okved

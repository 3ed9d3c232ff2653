// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace okved {

// How a Russian verb form, in any person, number and tense, and reflexive or not, names its
// activity as a noun: "сношу" the "снос", "ведём" the "ведение", "укладываем" the "укладка",
// "оцениваю" the "оценка". Words come and go folded Windows-1251 (wordfold.h).
class VerbNouns {
public:
    VerbNouns();

    // The nouns the form `word` may name its activity with, likeliest first, each in its
    // dictionary form: what a caller looks for among the words it knows, taking the first it has.
    // Empty for a word with no verb's ending. The nouns are guesses by the shape of the word
    // alone, never checked here.
    std::vector<std::string> nounsOf(std::string_view word) const;

private:
    // An ending of a verb form, and the suffixes its activity's noun takes after the root.
    struct Ending {
        std::string ending;
        const std::vector<std::string> *suffixes;
    };

    // A root a noun may be made of; `bare`: it may be a noun with no suffix ("снос").
    struct Root {
        std::string text;
        bool bare;
    };
    struct Alternation {
        std::string verb;
        std::string noun;
        bool bare;
    };

    void addCandidates(const Root &root, const std::vector<std::string> &suffixes,
                       std::vector<std::string> &nouns) const;
    std::vector<Root> rootsOf(std::string_view root) const;

    std::vector<std::vector<std::string>> m_suffixes; // by kind of ending
    std::vector<Ending> m_endings;                    // longest first
    std::vector<std::string> m_reflexive;
    std::vector<std::string> m_verbPrefixes;
    std::vector<Alternation> m_alternations;
};

} // namespace okved

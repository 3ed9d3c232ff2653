// SPDX-License-Identifier: MIT
#include "core/searchverbs.h"

#include "core/encoding.h"

#include <algorithm>

namespace okved {
namespace {

// The kinds of verb endings, each with the suffixes its activity's noun takes after the root, in
// the order they are tried.
enum Kind { Ova, Irova, Yva, Iva, A, Ya, Second, First };

// clang-format off
constexpr std::string_view kSuffixes[] = {
    /* Ova    "рисую": рисование   */ "ование,",
    /* Irova  "проектирую"         */ "ирование,",
    /* Yva    "укладываю": укладка */ "ка,ывание,",
    /* Iva    "выращиваю"          */ "ка,ивание,",
    /* A      "стираю": стирка     */ "ка,ание,",
    /* Ya     "исполняю"           */ "ение,ка,",
    /* Second "сношу": снос        */ "ка,ение,",
    /* First  "веду": ведение      */ "ка,ение,"};

// Present (every person and number), past and infinitive, by kind.
constexpr std::pair<std::string_view, Kind> kEndings[] = {
    {"ирую", Irova}, {"ируем", Irova}, {"ирует", Irova}, {"ируют", Irova}, {"ируешь", Irova},
    {"ировал", Irova}, {"ировала", Irova}, {"ировали", Irova}, {"ировать", Irova},
    {"ую", Ova}, {"уем", Ova}, {"ует", Ova}, {"уют", Ova}, {"уешь", Ova},
    {"овал", Ova}, {"овала", Ova}, {"овали", Ova}, {"овать", Ova},
    {"ываю", Yva}, {"ываем", Yva}, {"ывает", Yva}, {"ывают", Yva}, {"ываешь", Yva},
    {"ывал", Yva}, {"ывала", Yva}, {"ывали", Yva}, {"ывать", Yva},
    {"иваю", Iva}, {"иваем", Iva}, {"ивает", Iva}, {"ивают", Iva}, {"иваешь", Iva},
    {"ивал", Iva}, {"ивала", Iva}, {"ивали", Iva}, {"ивать", Iva},
    {"аю", A}, {"аем", A}, {"ает", A}, {"ают", A}, {"аешь", A},
    {"ал", A}, {"ала", A}, {"али", A}, {"ать", A},
    {"яю", Ya}, {"яем", Ya}, {"яет", Ya}, {"яют", Ya}, {"яешь", Ya},
    {"ял", Ya}, {"яла", Ya}, {"яли", Ya}, {"ять", Ya},
    {"им", Second}, {"ит", Second}, {"ишь", Second}, {"ите", Second}, {"ят", Second},
    {"ат", Second}, {"ил", Second}, {"ила", Second}, {"или", Second}, {"ить", Second},
    {"у", First}, {"ю", First}, {"ем", First}, {"ет", First}, {"ут", First}, {"ют", First},
    {"ешь", First}};

// A verb's root as its first person changes it ("вожу", "ловлю"), back to the noun's. The root
// that loses its "л" names no bare noun ("травлю" is no "травы", "ставлю" no "ставок").
struct AlternationText {
    std::string_view verb;
    std::string_view noun;
    bool bare;
};
constexpr AlternationText kAlternations[] = {
    {"ж", "з", true}, {"ж", "д", true}, {"ш", "с", true}, {"ч", "т", true}, {"ч", "к", true},
    {"щ", "ст", true}, {"вл", "в", false}, {"пл", "п", false}, {"бл", "б", false},
    {"мл", "м", false}};

constexpr std::string_view kReflexive[] = {"ся", "сь"};
// Prefixes a verb may carry that its noun goes without ("отремонтирую"). No prefix is ever added:
// a root's prefixed nouns are other words as often as not ("лечу": "полётами", "точу": "уток").
constexpr std::string_view kVerbPrefixes[] = {"пере", "под", "про", "раз", "рас", "от", "по",
                                              "вы", "за", "на", "из", "с", "у"};
// clang-format on

// A root shorter than this is too little to tell a noun by.
constexpr std::size_t kMinRoot = 3;
// A noun shorter than this says too little ("дел", "мел").
constexpr std::size_t kMinNoun = 4;

bool isVowel(char c)
{
    static const std::string vowels = utf8ToCp1251("аеиоуыэюяё");
    return vowels.find(c) != std::string::npos;
}

std::vector<std::string> splitAtCommas(std::string_view list)
{
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        parts.push_back(utf8ToCp1251(list.substr(start, end - start)));
        if (end == list.size())
            return parts;
        start = end + 1;
    }
}

} // namespace

VerbNouns::VerbNouns()
{
    for (const std::string_view suffixes : kSuffixes)
        m_suffixes.push_back(splitAtCommas(suffixes));
    for (const auto &[ending, kind] : kEndings)
        m_endings.push_back(Ending{utf8ToCp1251(ending), &m_suffixes[kind]});
    std::stable_sort(m_endings.begin(), m_endings.end(), [](const Ending &a, const Ending &b) {
        return a.ending.size() > b.ending.size();
    });
    for (const std::string_view reflexive : kReflexive)
        m_reflexive.push_back(utf8ToCp1251(reflexive));
    for (const std::string_view prefix : kVerbPrefixes)
        m_verbPrefixes.push_back(utf8ToCp1251(prefix));
    for (const AlternationText &text : kAlternations)
        m_alternations.push_back(
            Alternation{utf8ToCp1251(text.verb), utf8ToCp1251(text.noun), text.bare});
}

// The root as typed, and as the noun has it where the verb's form changed its last consonants.
std::vector<VerbNouns::Root> VerbNouns::rootsOf(std::string_view root) const
{
    std::vector<Root> roots{Root{std::string(root), true}};
    for (const Alternation &alternation : m_alternations) {
        if (root.ends_with(alternation.verb))
            roots.push_back(Root{std::string(root.substr(0, root.size() - alternation.verb.size()))
                                     + alternation.noun,
                                 alternation.bare});
    }
    return roots;
}

// The nouns of `root` with each suffix; a bare root only where it ends as a noun can, in a
// consonant ("снос", not "дела").
void VerbNouns::addCandidates(const Root &root, const std::vector<std::string> &suffixes,
                              std::vector<std::string> &nouns) const
{
    for (const std::string &suffix : suffixes) {
        if (suffix.empty() && (!root.bare || isVowel(root.text.back())))
            continue;
        std::string noun = root.text + suffix;
        if (noun.size() >= kMinNoun && std::find(nouns.begin(), nouns.end(), noun) == nouns.end())
            nouns.push_back(std::move(noun));
    }
}

std::vector<std::string> VerbNouns::nounsOf(std::string_view word) const
{
    for (const std::string &reflexive : m_reflexive) {
        if (word.size() > reflexive.size() + kMinRoot && word.ends_with(reflexive)) {
            word.remove_suffix(reflexive.size());
            break;
        }
    }
    std::vector<std::string> nouns;
    for (const Ending &ending : m_endings) {
        if (word.size() < ending.ending.size() + kMinRoot || !word.ends_with(ending.ending))
            continue;
        const std::string_view root = word.substr(0, word.size() - ending.ending.size());
        std::vector<Root> roots = rootsOf(root);
        for (const std::string &prefix : m_verbPrefixes) {
            // What the prefix leaves must still say the root: "развожу" is no "водка".
            if (root.starts_with(prefix) && root.size() >= prefix.size() + kMinNoun) {
                for (Root &bare : rootsOf(root.substr(prefix.size())))
                    roots.push_back(std::move(bare));
                break;
            }
        }
        for (const Root &r : roots)
            addCandidates(r, *ending.suffixes, nouns);
        // The longest ending is the form's: "укладываю" is no "укладыв-аю".
        break;
    }
    return nouns;
}

} // namespace okved

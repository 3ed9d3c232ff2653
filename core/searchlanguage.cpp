// SPDX-License-Identifier: MIT
#include "core/searchlanguage.h"

#include "core/encoding.h"
#include "core/stemmer.h"

#include <algorithm>

namespace okved {
namespace {

// The word lists read as running text.
// clang-format off
constexpr std::string_view kStopWords[] = {
    "а", "без", "в", "во", "для", "до", "его", "за", "и", "из", "или", "их", "к", "ко", "кроме",
    "либо", "на", "над", "не", "ни", "но", "о", "об", "обо", "от", "по", "под", "при", "про", "с",
    "со", "так", "также", "том", "у", "числе", "через"};

// The prepositions a query says the place, the client or the manner with: "в горы", "по всей
// стране", "для заводов", "на дому". Not "из", "с", "от", whose material, source or company tell
// the activity apart ("мебель из дерева", "с водителем", "мёд со своей пасеки").
constexpr std::string_view kAsidePrepositions[] = {"в", "во", "для", "за", "к", "ко", "на",
                                                   "над", "по", "под", "при", "у", "через"};

constexpr std::string_view kDistinctions[] = {"интернет", "интернете", "рынок", "рынке", "рынках"};

// The means of transport the classifier tells carriers apart by: by road, rail, water, air, pipe,
// taxi or courier.
constexpr std::string_view kTransportModes[] = {
    "такси", "автобус", "автобусный", "троллейбус", "трамвай", "железнодорожный", "железная", "поезд", "самолет", "воздушный", "вертолет", "водный",
    "морской", "речной", "теплоход", "баржа", "судно", "трубопровод", "трубопроводный", "курьер",
    "курьерский"};
// The words of a carrier's name: the means counts in those ("Деятельность железнодорожного
// транспорта"), not in the making of the means ("вагонов для перевозки грузов" is a factory's).
constexpr std::string_view kCarriageWords[] = {"транспорт",  "транспорта", "перевозка",
                                               "перевозки",  "перевозок",  "перевозкам",
                                               "транспортирование"};

constexpr std::string_view kTradeWords[] = {"торговля", "торговле", "продажа", "продажи"};
constexpr std::string_view kWholesaleWords[] = {"оптовая", "оптовой", "оптовый", "оптовые",
                                                "оптом",   "опт",     "оптовик"};
constexpr std::string_view kRetailWords[] = {"розничная", "розничной", "розничный", "розница",
                                             "розницу",   "розницей"};

// Words found in hundreds of names, or said of any business: alone they name no activity.
constexpr std::string_view kGenericWords[] = {
    "услуги", "услуг", "деятельность", "работы", "работа", "производство", "торговля", "прочие",
    "прочих", "предоставление", "оказание", "виды", "вид", "организация", "изделия", "изделий",
    "продукция", "продукции", "товары", "товаров", "оптовая", "розничная", "продажа", "выполнение",
    "сфера", "область", "бизнес", "компания", "фирма", "частная", "частный", "мой", "свой"};

// The kinds of activity the names begin with.
constexpr std::string_view kActivityHeads[] = {
    "торговля", "оптовая", "розничная", "производство", "изготовление", "ремонт", "строительство",
    "перевозка", "перевозки", "добыча", "выращивание", "разведение", "аренда", "прокат",
    "обработка", "переработка", "монтаж", "установка", "обслуживание", "издание", "печатание",
    "обучение", "образование", "хранение", "сбор", "утилизация", "разработка", "консультирование"};

// The combining forms compounds begin with, and the word of the names each stands for.
constexpr std::pair<std::string_view, std::string_view> kCombiningForms[] = {
    {"авто", "автомобилей"}, {"авиа", "воздушного"}, {"агро", "сельскохозяйственных"},
    {"био", "биологических"}, {"вело", "велосипедов"}, {"вет", "ветеринарных"},
    {"гидро", "водных"}, {"грузо", "грузов"}, {"зоо", "животных"}, {"мед", "медицинских"},
    {"мото", "мотоциклов"}, {"нефте", "нефти"}, {"радио", "радио"},
    {"спец", "специализированных"}, {"строй", "строительных"}, {"тепло", "тепловой"},
    {"теле", "телевизионных"}, {"тех", "технического"}, {"фото", "фотографии"},
    {"электро", "электрических"}, {"энерго", "энергетических"}};
// A rest shorter than this is no word of its own ("автор" is no "авто-" and "р").
constexpr std::size_t kMinCompoundRest = 4;
// Counted in Windows-1251 bytes, one to a letter: "авто" and "фото" pass at four, while "био" and
// "зоо" at three do not.
constexpr std::size_t kMinBareForm = 4;

// The endings of verb forms, by the stems they follow: E after a stem ending in a vowel
// ("ремонтиру-ю", "прода-ём"), I of the second conjugation ("чин-им", "вож-у"), C of the first
// after a consonant ("пек-у", "печ-ём"), P of the past and the infinitive ("ремонтирова-л").
enum Conjugation { E, I, C, P };
constexpr std::string_view kEndingsE[] = {"ю", "ем", "ет", "ют", "ешь", "ете"};
constexpr std::string_view kEndingsI[] = {"у",   "ю",   "им",  "ит",  "ат",  "ят",
                                          "ишь", "ите", "ил", "ила", "или", "ить"};
constexpr std::string_view kEndingsC[] = {"у", "ю", "ем", "ет", "ут", "ют", "ешь", "ете"};
constexpr std::string_view kEndingsP[] = {"л", "ла", "ли", "ть"};

struct Verb {
    std::string_view stem;
    Conjugation conjugation;
    std::string_view activity;
};

// The verbs people say what they do with, and the classifier's word for each one's activity.
constexpr Verb kVerbs[] = {
    {"ремонтиру", E, "ремонт"}, {"ремонтирова", P, "ремонт"}, {"отремонтиру", E, "ремонт"},
    {"чин", I, "ремонт"}, {"почин", I, "ремонт"},
    {"производ", I, "производство"}, {"произвож", I, "производство"},
    {"дела", E, "производство"}, {"дела", P, "производство"}, {"выпуска", E, "производство"},
    {"изготавлива", E, "изготовление"}, {"изготавлива", P, "изготовление"},
    {"изготовля", E, "изготовление"}, {"изготов", I, "изготовление"},
    {"прода", E, "торговля"}, {"прода", P, "торговля"}, {"продава", P, "торговля"},
    {"перепрода", E, "торговля"}, {"торгу", E, "торговля"}, {"торгова", P, "торговля"},
    {"шь", E, "пошив"}, {"ши", P, "пошив"}, {"пошива", E, "пошив"}, {"отшива", E, "пошив"},
    {"вож", I, "перевозки"}, {"воз", I, "перевозки"}, {"перевоз", I, "перевозки"},
    {"подвож", I, "перевозки"}, {"подвоз", I, "перевозки"}, {"отвож", I, "перевозки"},
    {"отвоз", I, "перевозки"}, {"вез", C, "перевозки"},
    {"доставля", E, "доставка"}, {"достав", I, "доставка"},
    {"стро", I, "строительство"}, {"постро", I, "строительство"},
    {"уч", I, "обучение"}, {"обуча", E, "обучение"}, {"препода", E, "обучение"},
    {"выращива", E, "выращивание"}, {"выращива", P, "выращивание"},
    {"развод", I, "разведение"},
    {"сда", E, "аренда"}, {"сдава", P, "аренда"}, {"аренду", E, "аренда"},
    {"арендова", P, "аренда"},
    {"укладыва", E, "укладка"}, {"укладыва", P, "укладка"}, {"клад", C, "укладка"},
    {"крас", I, "покраска"}, {"краш", I, "покраска"}, {"покрас", I, "покраска"},
    {"покраш", I, "покраска"},
    {"стриг", C, "стрижка"}, {"стриж", C, "стрижка"},
    {"пек", C, "выпечка"}, {"печ", C, "выпечка"}, {"выпека", E, "выпечка"},
    {"мо", E, "мойка"}, {"стира", E, "стирка"}, {"чищ", I, "чистка"}, {"чист", I, "чистка"},
    {"убира", E, "уборка"}, {"охраня", E, "охрана"},
    {"печата", E, "печатание"}, {"изда", E, "издание"},
    {"разрабатыва", E, "разработка"}, {"проектиру", E, "проектирование"},
    {"монтиру", E, "монтаж"}, {"устанавлива", E, "установка"}, {"обслужива", E, "обслуживание"},
    {"добыва", E, "добыча"}, {"собира", E, "сборка"}, {"вяж", C, "вязание"},
    {"копч", I, "копчение"}, {"копт", I, "копчение"},
    {"перерабатыва", E, "переработка"}, {"обрабатыва", E, "обработка"}};

// The words the names say one activity with, a group to a line.
constexpr std::string_view kActivitySynonyms[] = {"производство изготовление", "аренда прокат",
                                                  "обучение образование"};

constexpr std::string_view kNounEndings[] = {"а", "я", "о", "е", "у", "ю", "ы", "и", "ь", "ом", "ем",
                                             "ой", "ей", "ою", "ею", "ью", "ам", "ям", "ах", "ях",
                                             "ами", "ями", "ов", "ев"};
// A short word typed bare ("сок", "газ") finds its case forms ("соков", "газа") but not a word
// that merely shares its stem ("мёд" and "меди").
constexpr std::string_view kHardEndings[] = {"а", "у", "ом", "е", "ы", "ов", "ам", "ами", "ах"};
constexpr std::string_view kSoftEndings[] = {"я", "ю", "е", "и", "ем", "ев", "ям", "ями", "ях"};
// clang-format on
constexpr std::string_view kReflexive[] = {"ся", "сь"};
constexpr std::string_view kShortY = "й";
// Used as a set of single letters, not as a sequence.
constexpr std::string_view kFleetingVowels = "ое";
// This word and the next two are stop words as well; the index asks about exclusions before it
// skips stop words, or they would never open or close one.
constexpr std::string_view kExcept = "кроме";
constexpr std::string_view kWithout = "без";
constexpr std::string_view kAnd = "и";

// The literals are UTF-8, two bytes to a Cyrillic letter, while the index holds one byte to a
// letter. Unconverted, no comparison would match and the length limits would count double. Nothing
// is folded here, so the lists must be written in lower case and without "ё".
std::vector<std::string> toCp1251(const auto &utf8Words)
{
    std::vector<std::string> words;
    for (const std::string_view word : utf8Words)
        words.push_back(utf8ToCp1251(word));
    return words;
}

WordSet stemsOf(const auto &utf8Words, RussianStemmer &stemmer)
{
    WordSet stems;
    for (const std::string &word : toCp1251(utf8Words))
        stems.insert(stemmer.stem(word));
    return stems;
}

} // namespace

SearchLanguage::SearchLanguage(RussianStemmer &stemmer)
    : m_genericStems(stemsOf(kGenericWords, stemmer)),
      m_headStems(stemsOf(kActivityHeads, stemmer)),
      m_distinctionStems(stemsOf(kDistinctions, stemmer)),
      m_modeStems(stemsOf(kTransportModes, stemmer)),
      m_carriageStems(stemsOf(kCarriageWords, stemmer)),
      m_tradeStems(stemsOf(kTradeWords, stemmer)),
      m_wholesaleStems(stemsOf(kWholesaleWords, stemmer)),
      m_retailStems(stemsOf(kRetailWords, stemmer)), m_hardEndings(toCp1251(kHardEndings)),
      m_softEndings(toCp1251(kSoftEndings)), m_shortY(utf8ToCp1251(kShortY)),
      m_fleetingVowels(utf8ToCp1251(kFleetingVowels)), m_except(utf8ToCp1251(kExcept)),
      m_without(utf8ToCp1251(kWithout)), m_and(utf8ToCp1251(kAnd))
{
    for (std::string &word : toCp1251(kStopWords))
        m_stopWords.insert(std::move(word));
    for (std::string &word : toCp1251(kAsidePrepositions))
        m_asidePrepositions.insert(std::move(word));
    m_reflexive = toCp1251(kReflexive);
    for (std::string &ending : toCp1251(kNounEndings))
        m_nounEndings.insert(std::move(ending));
    // In the order of Conjugation.
    m_verbEndings = {toCp1251(kEndingsE), toCp1251(kEndingsI), toCp1251(kEndingsC),
                     toCp1251(kEndingsP)};
    for (const Verb &verb : kVerbs)
        m_verbStems.push_back(VerbStem{utf8ToCp1251(verb.stem), &m_verbEndings[verb.conjugation],
                                       utf8ToCp1251(verb.activity)});
    m_synonymGroups = synonymGroupsOf(stemmer);
    for (const auto &[form, word] : kCombiningForms)
        m_combiningForms.push_back(CombiningForm{utf8ToCp1251(form), utf8ToCp1251(word)});
    std::sort(m_combiningForms.begin(), m_combiningForms.end(),
              [](const CombiningForm &a, const CombiningForm &b) {
                  return a.form.size() > b.form.size();
              });
}

std::vector<std::vector<SearchLanguage::Synonym>>
SearchLanguage::synonymGroupsOf(RussianStemmer &stemmer)
{
    std::vector<std::vector<Synonym>> groups;
    for (const std::string &group : toCp1251(kActivitySynonyms)) {
        std::vector<Synonym> words;
        for (std::size_t start = 0; start < group.size();) {
            const std::size_t end = std::min(group.find(' ', start), group.size());
            const std::string word = group.substr(start, end - start);
            words.push_back(Synonym{word, stemmer.stem(word)});
            start = end + 1;
        }
        groups.push_back(std::move(words));
    }
    return groups;
}

const std::vector<SearchLanguage::Synonym> *SearchLanguage::synonymsOf(std::string_view stem) const
{
    for (const std::vector<Synonym> &group : m_synonymGroups) {
        if (std::any_of(group.begin(), group.end(),
                        [&](const Synonym &word) { return word.stem == stem; }))
            return &group;
    }
    return nullptr;
}

std::optional<std::string> SearchLanguage::activityOfVerb(std::string_view word) const
{
    // Reflexive or not, the verb says the same activity ("занимаюсь", "занимаюсь ремонтом").
    for (const std::string &reflexive : m_reflexive) {
        if (word.ends_with(reflexive)) {
            word.remove_suffix(reflexive.size());
            break;
        }
    }
    for (const VerbStem &verb : m_verbStems) {
        if (!word.starts_with(verb.stem))
            continue;
        const std::string_view ending = word.substr(verb.stem.size());
        if (std::find(verb.endings->begin(), verb.endings->end(), ending) != verb.endings->end())
            return verb.activity;
    }
    return std::nullopt;
}

SearchLanguage::Trade SearchLanguage::tradeOf(std::string_view stem) const
{
    if (m_wholesaleStems.contains(stem))
        return Trade::Wholesale;
    if (m_retailStems.contains(stem))
        return Trade::Retail;
    return m_tradeStems.contains(stem) ? Trade::Any : Trade::None;
}

SearchLanguage::Aside SearchLanguage::asideOpenedBy(std::string_view stopWord) const
{
    if (stopWord == m_without)
        return Aside::Left;
    return m_asidePrepositions.contains(stopWord) ? Aside::Kept : Aside::None;
}

// The index lets a newly opened exclusion replace the one in force, so "без" inside a "кроме" part
// narrows it to the rules of "без".
SearchLanguage::Exclusion SearchLanguage::exclusionOpenedBy(std::string_view word) const
{
    if (word == m_except)
        return Exclusion::Except;
    if (word == m_without)
        return Exclusion::Without;
    return Exclusion::None;
}

// Must be asked before exclusionOpenedBy for the same word, so that a word can close one part and
// open the next. The closing word itself already lies outside the excluded part.
bool SearchLanguage::endsExclusion(Exclusion open, std::string_view gap,
                                   std::string_view word) const
{
    switch (open) {
    case Exclusion::None: return false;
    // A comma alone keeps the part open, since it may separate the excluded things; so does "и"
    // after a mere space.
    case Exclusion::Except:
        return gap.find(';') != std::string_view::npos
            || (word == m_and && gap.find(',') != std::string_view::npos);
    case Exclusion::Without:
        return gap.find_first_of(",;()") != std::string_view::npos || word == m_and;
    }
    return false;
}

// Judged by position alone: the last letter but one is "о" or "е" and the last is neither. "угол"
// gives "угл", "перевозок" gives "перевозк". The length test comes first, which also keeps the
// indexing in range for an empty stem.
std::optional<std::string> SearchLanguage::withoutFleetingVowel(std::string_view stem) const
{
    // Three letters leave too little to tell words apart once one is dropped.
    if (stem.size() < 4 || m_fleetingVowels.find(stem[stem.size() - 2]) == std::string::npos
        || m_fleetingVowels.find(stem.back()) != std::string::npos)
        return std::nullopt;
    std::string reduced(stem);
    reduced.erase(reduced.size() - 2, 1);
    return reduced;
}

std::optional<std::string> SearchLanguage::wordOfForm(std::string_view word) const
{
    for (const CombiningForm &form : m_combiningForms) {
        if (word == form.form && form.form.size() >= kMinBareForm)
            return form.word;
    }
    return std::nullopt;
}

// Only lengths are tested: "автостоянка" has 11 letters against the 4 + 4 needed and leaves
// "стоянка", while "автор" has 5 and is refused. The rest is not looked up, so "медведь" also
// splits, into "мед" and "ведь".
std::optional<SearchLanguage::Compound> SearchLanguage::compoundOf(std::string_view word) const
{
    for (const CombiningForm &form : m_combiningForms) {
        if (word.starts_with(form.form) && word.size() >= form.form.size() + kMinCompoundRest)
            return Compound{form.word, std::string(word.substr(form.form.size()))};
    }
    return std::nullopt;
}

} // namespace okved

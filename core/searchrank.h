// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace okved {

inline constexpr std::size_t kNotNamed = static_cast<std::size_t>(-1);

// What the ranking knows of one line the search found.
struct RankedLine {
    std::size_t line = 0;        // in table order
    bool holdsEveryWord = false; // every meaningful query word
    // Holds every meaningful word and every word of the place, client or manner ("на заказ").
    bool holdsAside = false;
    bool holdsMode = true; // holds the means of transport the query says (true when it says none)
    // Where the thesaurus names this code among those of the query's everyday words: 0 for the
    // first it lists; kNotNamed when it names it not at all.
    std::size_t namedAt = kNotNamed;
    bool holdsActivity = true;     // holds the query's activity words (true when it has none)
    bool unaskedWholesale = false; // wholesale, for a query that sells without saying how
    double weight = 0;             // of the query words held
    bool otherActivity = false;    // the name begins with another activity than the query's
    std::size_t unexplained = 0;   // the name's words the query leaves unexplained
    std::size_t codeLength = 0;    // of the broadest code bearing the same name
    bool repeatedBelow = false;    // a narrower code right below bears the same name
    std::size_t nameLength = 0;
};

// The order of hits, best first:
// 1. names holding every meaningful query word; then those holding what the query says of the
//    place, client or manner too ("на заказ": "по индивидуальному заказу");
// 2. names holding the means of transport the query says ("на такси": the taxi before buses),
//    which the carriers are told apart by;
// 3. names holding the query's activity ("оптовая торговля": wholesale before production), which
//    decides among the codes of the object even where the thesaurus guesses otherwise;
// 4. retail before wholesale when the query sells without saying which ("продаю посуду");
// 5. codes the thesaurus names for the query's everyday words, in the order it lists them;
// 6. the greater weight of the query words held (a word found on fewer lines weighs more);
// 7. names of the query's activity before those that begin with another ("ремонт мотоциклов":
//    the repair before "Торговля мотоциклами ...; техническое обслуживание и ремонт");
// 8. names the query explains whole, then those with one word left over ("производство мебели":
//    36.1 before class 36, which adds "прочей продукции");
// 9. the broader grouping (shorter code), where a narrower code bearing its broader one's name
//    takes that one's place, just before it ("24.30" before "24.3": what a business registers);
//    the shorter name, table order.
bool rankedBefore(const RankedLine &a, const RankedLine &b);

} // namespace okved

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace okved {

class ClassifierTable;
class EditionNotes;
class NoteItems;
struct ThesaurusEntry;

// The parts of the thesaurus the program carries, one per edition: the codes its everyday words
// name in that edition's table.
inline constexpr std::string_view kThesaurusPart2001 = "2001";
inline constexpr std::string_view kThesaurusPart2014 = "2014";

// A run of bytes within a classifier name, counted from the first byte of nameOf(line).
struct NameSpan {
    std::size_t offset = 0;
    std::size_t length = 0;

    friend bool operator==(const NameSpan &, const NameSpan &) = default;
};

// Where the search found a line: its name holds the query's own words; the thesaurus led to it
// (it names the code, or the line holds the classifier's words an everyday word stands for); or
// an item of an explanatory note holds every word: one the code's note includes, or one another
// code's note leaves to this code by a reference ("… см. 95.12"); or such an item of a note of
// the other edition, of a code the key leads this one to: the edition has no notes of its own.
enum class FoundIn { Name, Thesaurus, Note, CounterpartNote };

// The notes of the edition across a key, read for an edition that has none: `codesFor` gives,
// for a code of theirs, the codes of the table searched whose key rows lead to it.
struct CounterpartNotes {
    const EditionNotes &notes;
    std::function<std::vector<std::string_view>(std::string_view)> codesFor;
};

// One line the search found.
struct SearchHit {
    std::size_t line = 0; // index of the line in the table searched
    // The name holds every query word (a code-only query: always); for a hit found in a note, the
    // note's item does.
    bool holdsEveryWord = false;
    std::vector<NameSpan> matchedWords; // the name's words that matched, in name order, disjoint
    // The thesaurus names this code for the query's everyday words; its name may hold none of them.
    bool namedByThesaurus = false;
    FoundIn foundIn = FoundIn::Name;
};

struct SearchResult {
    std::vector<SearchHit> hits; // best first; every hit holding every word comes first
    // Found only after reading the keys in the Russian layout; `retypedQuery` is the query so
    // read (Windows-1251), to show as what the results are for ("rfat": "кафе").
    bool retypedInRussian = false;
    std::string retypedQuery{};
    // Hits were found, but no name holds every meaningful word of the query: what is shown is the
    // nearest the table has, and the user should hear so.
    bool partial = false;
    // The query asked for words, and none of them told an activity: each was unknown to the names
    // and the thesaurus, or generic ("услуги", "производство") with nothing beside it. No hits.
    bool understoodNothing = false;
};

// Whether typed text asks for a search at all: true when it holds a letter or a digit
// (Windows-1251, any case). Blank text and text of punctuation alone are not a search; the callers
// tell the user so instead of showing an empty result.
bool IsSearchQuery(std::string_view query);

// Search by words in the classifier's names. The query is Windows-1251 as typed: any bytes, any
// length, letter case and ё/е ignored, punctuation and the no-break space separating words.
//
// The query is read word by word, the first rule that understands a word deciding:
// - the thesaurus: everyday words ("автостоянка", "частная клиника") stand for the classifier's
//   words, and the codes the edition's thesaurus part names for them lead the answer; a word the
//   names lack that is one of a longer term's, with another word of the query, is that term
//   ("производство окон": "производство пластиковых окон");
// - forms of one word by their Russian stems (a fleeting vowel allowed: "уголь", "угля"), or, when
//   the query stem is at least four letters long, the words it begins. A shorter stem says
//   little: a short noun finds its own case forms ("мясо": "мяса"), a short word that is its own
//   stem only itself and its hard case forms ("сок": "соков"; "мёд" never "медь");
// - a compound of a combining form ("автостоянка", "зоомагазин") as its two parts;
// - a word of five or more letters still unknown to the names and the thesaurus is forgiven one
//   typo (one letter replaced, added, dropped, or two swapped) against the names' words, or
//   failing that against their beginnings; failing both, it finds the name words sharing its
//   longest beginning of seven letters or more ("программирование": "программного").
// Stop words are ignored, and in a name so is its excluded part: from "кроме" to the next ';' or
// ", и"; from "без" to the next punctuation mark or "и". Only the first 16 words of a query count.
// Generic words ("услуги", "производство") never decide alone: a query whose only matched words
// are generic finds nothing (understoodNothing).
//
// A leading code or code prefix ("52 обувь", "15.1,") limits the search to the lines whose codes
// start with it; alone, it finds those lines in code order. When nothing is found and the query
// has Latin letters, it is read again as keys typed in the Russian layout.
//
// Phrases: a verb form is read as the activity it names ("чиню" as "ремонт", in any person and
// tense, reflexive or not); a verb the search has no word for, by its ending, as the first noun
// of its activity the names or the thesaurus know ("сношу": "снос", "ведём": "ведение"), and the
// activity so read is never corrected into a word it resembles. The thesaurus's terms are looked
// for in the words so read too; a word whose stem
// the stemmer cut as a verb's but which is a known noun's stem with a noun ending is that noun
// ("автомобили"). Words after a preposition of place, client or manner ("в горы", "на дому") are
// aside: they tell hits apart but find none alone, unless nothing else the query says is in the
// names; those after "без" are left out. A means of transport is never aside ("на такси").
//
// Ranking (searchrank.h): names holding every meaningful query word first, those holding the words
// aside too before the rest; then, for a query saying the means of transport ("на такси", "по
// железной дороге"), the carriers by that means (names of transport, or the codes the thesaurus
// names for the means), never the makers of the means; then names holding the query's activity
// ("торговля", "ремонт"), a term's own activity among the codes the thesaurus names; then retail
// before wholesale for a query that sells without saying which; then the thesaurus's codes; then
// the greater weight of the query words held; then, for a query stating an activity, names
// that do not begin with another ("ремонт мотоциклов": not "Торговля мотоциклами ...; ремонт");
// then names the query explains whole, then those with one word left over; then the broader
// grouping (shorter code), a narrower code bearing its broader one's very name in that one's place,
// just before it; the shorter name, table order. With an edition's notes, the lines whose notes'
// items hold every word close together follow the names holding every word, the thesaurus's
// codes and the carriers by the means of transport the query says, a narrower code bearing a noted
// one's very name in that one's place, just before it; an item that begins with another activity
// than the query states counts for nothing
// ("производство самолетов для перевозки пассажиров" is no carrying of passengers). An edition
// without notes may read those of the other edition, for the codes the key leads there from
// (CounterpartNotes): the same, told as CounterpartNote, with no typo forgiven in their words.
//
// One thread at a time: the stemmer inside keeps a working buffer between calls.
class WordSearch {
public:
    // Indexes `table`, which must outlive the search, with the built-in thesaurus's part
    // `thesaurusPart` (kThesaurusPart2001 or kThesaurusPart2014): the edition the table is of.
    // Costs one pass over every name and every thesaurus entry.
    explicit WordSearch(const ClassifierTable &table,
                        std::string_view thesaurusPart = kThesaurusPart2001);
    // The same, and the items of `notes`, which must outlive the search, for the codes of
    // `table` they name: what Edition::ok2014().search() searches.
    WordSearch(const ClassifierTable &table, std::string_view thesaurusPart,
               const EditionNotes &notes);
    // The same with the notes of the other edition, for an edition without notes: what
    // Edition::ok2001().search() searches. Their hits are told as CounterpartNote.
    WordSearch(const ClassifierTable &table, std::string_view thesaurusPart,
               const CounterpartNotes &counterparts);
    // The same over a thesaurus of the caller's; `thesaurus` is read here and not kept.
    WordSearch(const ClassifierTable &table, const std::vector<ThesaurusEntry> &thesaurus,
               std::string_view thesaurusPart, const EditionNotes *notes = nullptr);
    ~WordSearch();
    WordSearch(const WordSearch &) = delete;
    WordSearch &operator=(const WordSearch &) = delete;

    // The search over ClassifierTable::builtIn() and the 2001 part, indexed on the first call: the
    // default edition's (Edition::all().front()->search()).
    static const WordSearch &builtIn();

    // The hits for `query`, best first, at most `limit` of them. Empty when the query is not a
    // search (IsSearchQuery) or nothing matches. Never fails; work is bounded by the word limit and
    // is linear in the query's length.
    SearchResult find(std::string_view query,
                      std::size_t limit = std::numeric_limits<std::size_t>::max()) const;

    // The words of `text` (Windows-1251) that `query` meets, as it meets the words of the notes'
    // items with an edition's notes and those of the names without: what a note shown for a hit
    // found in it marks. In text order, disjoint; empty when the query is no search.
    std::vector<NameSpan> wordsMetIn(std::string_view query, std::string_view text) const;

private:
    struct Index;
    SearchResult findAsTyped(std::string_view query, std::size_t limit) const;
    std::vector<std::size_t> notedLines(std::string_view query, std::size_t limit) const;
    void addNotedLine(std::size_t line, std::vector<std::size_t> &noted, std::size_t limit) const;
    void readNotes(const EditionNotes &notes,
                   const std::function<std::vector<std::string_view>(std::string_view)> &codesFor,
                   FoundIn foundIn);

    std::unique_ptr<const Index> m_index;
    // The notes' items as a table of their own, and its search: the thesaurus's words, no codes.
    std::unique_ptr<const NoteItems> m_noteItems;
    std::unique_ptr<const Index> m_noteIndex;
    // The codes of the table an item of a note of `code` is for.
    std::function<std::vector<std::string_view>(std::string_view)> m_noteCodesFor;
    FoundIn m_notesFoundIn = FoundIn::Note;
};

} // namespace okved

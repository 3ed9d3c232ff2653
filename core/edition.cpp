// SPDX-License-Identifier: MIT
#include "core/edition.h"

#include "core/codeindex.h"
#include "core/editions_data.h"
#include "core/notes.h"
#include "core/search.h"
#include "core/table.h"
#include "core/transitionkey.h"
#include "core/transitionkey_data.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace okved {

// The table's codes in byte order, for lookups by code; the batch's code index is built apart, at
// its own first use, as only the batch asks for it.
struct Edition::Lookups {
    // The keys are views, so the text behind the table's codes has to outlive this object. The
    // edition keeps both the table and its lookups to its own end.
    explicit Lookups(const ClassifierTable &table)
    {
        for (std::size_t line = 0; line < table.count(); ++line)
            byCode.emplace_back(table.record(line).code, line);
        // Byte order puts a code directly before every code that begins with it, and
        // subCodeLines() depends on that. Equal codes would be ordered by line, the lowest first.
        std::sort(byCode.begin(), byCode.end());
    }

    std::vector<std::pair<std::string_view, std::size_t>> byCode; // in code (byte) order
};

// Stores only views, spans and a reference, so `facts` and all it points to must outlive the
// edition. No table line is read here.
Edition::Edition(const detail::EditionFacts &facts)
    : m_facts(facts), m_id(facts.id), m_title(facts.title),
      m_release(facts.release ? *facts.release : std::string_view()), m_codeLabel(facts.codeLabel),
      m_sections(facts.sections, *facts.sectionCount),
      m_treeLevels(facts.treeLevels, facts.treeLevelCount), m_thesaurusPart(facts.thesaurusPart)
{
}

// Defined here because the unique_ptr members need complete types to destroy, and the header only
// declares those types.
Edition::~Edition() = default;

const Edition &Edition::ok2001()
{
    return *byId(2001);
}

const Edition &Edition::ok2014()
{
    return *byId(2014);
}

// Every edition the program carries, as resources/editions.tsv lists them, the default first: the
// one list of them.
std::span<const Edition *const> Edition::all()
{
    // The editions are held by pointer, so their addresses stay fixed; keys() compares editions by
    // address. Plain `new` is used because make_unique cannot reach the private constructor.
    static const std::vector<std::unique_ptr<const Edition>> editions = [] {
        std::vector<std::unique_ptr<const Edition>> made;
        for (std::size_t each = 0; each < detail::kEditionCount; ++each)
            made.emplace_back(new Edition(detail::kEditionFacts[each]));
        return made;
    }();
    // A span of plain pointers cannot be laid over a vector of unique_ptr, so this second list
    // mirrors the first, in the same order.
    static const std::vector<const Edition *> all = [] {
        std::vector<const Edition *> made;
        for (const auto &edition : editions)
            made.push_back(edition.get());
        return made;
    }();
    return all;
}

const Edition *Edition::byId(int id)
{
    for (const Edition *edition : all()) {
        if (edition->id() == id)
            return edition;
    }
    return nullptr;
}

std::string Edition::fullTitle() const
{
    std::string text(m_title);
    if (!m_release.empty())
        text.append(", ").append(m_release);
    return text;
}

std::span<const TransitionKey *const> Edition::keys() const
{
    std::call_once(m_keysFound, [this] {
        for (const TransitionKey *key : TransitionKey::builtIn()) {
            if (key->joins(*this))
                m_keys.push_back(key);
        }
        // In the editions' own order of their other ends, the default first, whatever the order
        // the key files happen to be found in.
        const auto place = [this](const TransitionKey *key) {
            // An edition's place is its index in all(), found by address; an end not listed there
            // would get the index past the last and sort behind the others.
            return std::find(all().begin(), all().end(), &key->otherEnd(*this)) - all().begin();
        };
        // Stable, so keys that share an other end stay in the order builtIn() gives them.
        std::stable_sort(
            m_keys.begin(), m_keys.end(),
            [&](const TransitionKey *a, const TransitionKey *b) { return place(a) < place(b); });
    });
    return m_keys;
}

bool Edition::lostCodes() const
{
    // Only the newer end counts: a key whose newId is 2014 and whose withdrawnCount is above 0
    // gives true for 2014 and has no bearing on 2001.
    for (const detail::BuiltInKey &key :
         std::span(detail::kBuiltInKeys, detail::kBuiltInKeyCount)) {
        if (key.newId == m_id && key.withdrawnCount > 0)
            return true;
    }
    return false;
}

const Section *Edition::sectionOfLetter(std::string_view letter, bool *isSubsection) const
{
    for (const Section &section : m_sections) {
        const bool own = section.letter == letter;
        const auto sub =
            std::find_if(section.subsections.begin(), section.subsections.end(),
                         [letter](const Section &each) { return each.letter == letter; });
        // A section's own letter wins over its subsections, and `sub` is dereferenced only when it
        // was found. On a miss `isSubsection` is left untouched.
        if (own || sub != section.subsections.end()) {
            if (isSubsection)
                *isSubsection = !own;
            return own ? &section : &*sub;
        }
    }
    return nullptr;
}

TreeShape Edition::treeShape(TreeLevels levels) const
{
    // The fallback comes before the sections are chosen, so they match the level really used.
    // front() needs the edition to list at least one level.
    if (std::find(m_treeLevels.begin(), m_treeLevels.end(), levels) == m_treeLevels.end())
        levels = m_treeLevels.front();
    // The three levels by pieces have always been shown without sections.
    return TreeShape{levels, m_codeLabel,
                     levels == TreeLevels::Standard ? m_sections : std::span<const Section>()};
}

std::vector<TreeNode> Edition::tree(TreeOrder order, TreeLevels levels) const
{
    return BuildShapedTree(table(), order, treeShape(levels));
}

const ClassifierTable &Edition::table() const
{
    // The notes are made inside this call, so the EditionNotes constructor must not ask the same
    // edition for table() or notes(): entering a once_flag again from its own callback never
    // completes. Should the build throw, the flag stays unset and the next call tries again.
    std::call_once(m_tableBuilt, [this] {
        m_table = std::make_unique<const ClassifierTable>(
            std::string_view(m_facts.tableText, *m_facts.tableSize), m_sections, notes());
    });
    return *m_table;
}

// Made at the first call, not with the edition: even the copy's year lies among the notes' text,
// which start-up never reads.
const EditionNotes *Edition::notes() const
{
    std::call_once(m_notesMade, [this] {
        if (m_facts.notes)
            m_notes.reset(new EditionNotes(*this, *m_facts.notes));
    });
    return m_notes.get();
}

const WordSearch &Edition::search() const
{
    // Nested first uses run one way, from the search to the table and the notes, and from the
    // table to the notes. A new dependency must not close that into a circle.
    std::call_once(m_searchBuilt, [this] {
        const EditionNotes *notes = this->notes();
        m_search = notes ? std::make_unique<const WordSearch>(table(), m_thesaurusPart, *notes)
                         : std::make_unique<const WordSearch>(table(), m_thesaurusPart);
    });
    return *m_search;
}

const Edition::Lookups &Edition::lookups() const
{
    std::call_once(m_lookupsBuilt, [this] { m_lookups = std::make_unique<Lookups>(table()); });
    return *m_lookups;
}

const CodeIndex &Edition::codeIndex() const
{
    std::call_once(m_codeIndexBuilt,
                   [this] { m_codeIndex = std::make_unique<const CodeIndex>(table()); });
    return *m_codeIndex;
}

std::optional<std::size_t> Edition::lineOfCode(std::string_view code) const
{
    const auto &byCode = lookups().byCode;
    // Finds the first code not less than the wanted one, hence the equality check: with 15.1
    // absent and 15.11 present, a search for "15.1" can stop at 15.11, which must count as a miss.
    const auto found = std::lower_bound(
        byCode.begin(), byCode.end(), code,
        [](const auto &entry, std::string_view wanted) { return entry.first < wanted; });
    if (found == byCode.end() || found->first != code)
        return std::nullopt;
    return found->second;
}

std::vector<std::size_t> Edition::subCodeLines(std::string_view code) const
{
    std::vector<std::size_t> lines;
    // Without this check a mere prefix such as "1" would collect every code that begins with it.
    if (!lineOfCode(code))
        return lines;
    const auto &byCode = lookups().byCode;
    // Starts just past the code itself and stops at the first entry without the prefix. Among
    // 15.1, 15.11, 15.12 and 15.2, asking for "15.1" gives the lines of 15.11 and 15.12.
    auto entry = std::upper_bound(
        byCode.begin(), byCode.end(), code,
        [](std::string_view wanted, const auto &candidate) { return wanted < candidate.first; });
    for (; entry != byCode.end() && entry->first.starts_with(code); ++entry)
        lines.push_back(entry->second);
    return lines;
}

} // namespace okved

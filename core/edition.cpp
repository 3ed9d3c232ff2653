// SPDX-License-Identifier: MIT
#include "core/edition.h"

#include "core/codeindex.h"
#include "core/edition2001_data.h"
#include "core/edition2014_data.h"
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

// How the table that an edition's data names is read, and what the program shows of it: the
// binding of each table's built-in data, found by the table's name.
struct Edition::Source {
    std::string_view table; // as resources/editions.tsv names it
    std::string_view release;
    const ClassifierTable &(*read)();
    std::span<const Section> sections;
    std::span<const TreeLevels> treeLevels;
    const WordSearch &(*search)(const Edition &);
    const EditionNotes &(*notes)();
};

// The table's codes in byte order, for lookups by code; the batch's code index is built apart, at
// its own first use, as only the batch asks for it.
struct Edition::Lookups {
    explicit Lookups(const ClassifierTable &table)
    {
        for (std::size_t line = 0; line < table.count(); ++line)
            byCode.emplace_back(table.record(line).code, line);
        std::sort(byCode.begin(), byCode.end());
    }

    std::vector<std::pair<std::string_view, std::size_t>> byCode; // in code (byte) order
};

namespace {

// The 2001 tree keeps the three levels the program has always shown, and offers the standard's
// own, under its sections and subsections; the 2014 edition is shown only as the standard arranges
// it, under its sections.
constexpr TreeLevels kTreeLevels2001[] = {TreeLevels::ThreePieces, TreeLevels::Standard};
constexpr TreeLevels kTreeLevels2014[] = {TreeLevels::Standard};

const ClassifierTable &table2014()
{
    static const ClassifierTable table(
        std::string_view(detail::kTable2014Text, detail::kTable2014Size),
        std::span<const Section>(detail::kSections2014, detail::kSections2014Count));
    return table;
}

const WordSearch &search2014(const Edition &edition)
{
    static const WordSearch search(edition.table(), edition.thesaurusPart(), *edition.notes());
    return search;
}

// The 2001 search is the one the program has always had, over the built-in table.
const WordSearch &search2001(const Edition &)
{
    return WordSearch::builtIn();
}

} // namespace

// The tables the editions are built from, each bound to its built-in data.
std::span<const Edition::Source> Edition::sources()
{
    static const Source sources[] = {
        {"okved-2001.txt",
         {},
         &ClassifierTable::builtIn,
         std::span<const Section>(detail::kSections2001, detail::kSections2001Count),
         kTreeLevels2001,
         &search2001,
         nullptr},
        {"okved-2014", detail::kRelease2014, &table2014,
         std::span<const Section>(detail::kSections2014, detail::kSections2014Count),
         kTreeLevels2014, &search2014, &EditionNotes::builtIn2014},
    };
    return sources;
}

Edition::Edition(const detail::EditionFacts &facts, const Source &source)
    : m_id(facts.id), m_title(facts.title), m_release(source.release), m_codeLabel(facts.codeLabel),
      m_table(source.read), m_sections(source.sections), m_treeLevels(source.treeLevels),
      m_thesaurusPart(facts.thesaurusPart), m_search(source.search), m_notes(source.notes)
{
}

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
// one list of them. A table the build carries no binding for is a fault of the build.
std::span<const Edition *const> Edition::all()
{
    static const std::vector<std::unique_ptr<const Edition>> editions = [] {
        std::vector<std::unique_ptr<const Edition>> made;
        for (std::size_t each = 0; each < detail::kEditionCount; ++each) {
            const detail::EditionFacts &facts = detail::kEditionFacts[each];
            const auto source =
                std::find_if(sources().begin(), sources().end(),
                             [&facts](const Source &one) { return one.table == facts.table; });
            if (source == sources().end())
                std::abort();
            made.emplace_back(new Edition(facts, *source));
        }
        return made;
    }();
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
    });
    return m_keys;
}

bool Edition::lostCodes() const
{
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

const WordSearch &Edition::search() const
{
    return m_search(*this);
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
    if (!lineOfCode(code))
        return lines;
    const auto &byCode = lookups().byCode;
    auto entry = std::upper_bound(
        byCode.begin(), byCode.end(), code,
        [](std::string_view wanted, const auto &candidate) { return wanted < candidate.first; });
    for (; entry != byCode.end() && entry->first.starts_with(code); ++entry)
        lines.push_back(entry->second);
    return lines;
}

} // namespace okved

// SPDX-License-Identifier: MIT
#include "core/notes.h"

#include "core/edition.h"
#include "core/encoding.h"
#include "core/notes_data.h"
#include "core/record.h"

#include <algorithm>
#include <vector>

namespace okved {

namespace {

using detail::NoteFlagBits;

// The notes' own words for their reader. The source is UTF-8, as these lines are.
constexpr std::string_view kSourceStart = "Пояснения по копии текста ОК 029-2014, ред. ";
constexpr std::string_view kSourceEnd = " г.; у кодов, введённых позже, пояснений нет.";
constexpr std::string_view kOlderTail = "Окончание этого пояснения — по копии 2017–2018 гг.";
constexpr std::string_view kCut = "Пояснение неполное: в копии текст обрывается.";
constexpr std::string_view kNoNote = "нет пояснения";

// The words the lines are read by, in Windows-1251 as the notes are.
struct Words {
    std::string see = utf8ToCp1251("см"); // "см. 95.12"
    std::string grouping = utf8ToCp1251("руппиров"); // "группировку 43.99", "группировок 26-30"
    std::string section = utf8ToCp1251("раздел"); // "раздел G", "разделе C"
    std::string sectionUpper = utf8ToCp1251("Раздел");
    std::string includes = utf8ToCp1251("включает"); // in a heading
    std::string excludes = utf8ToCp1251("не включает");
    std::string or_ = utf8ToCp1251("или"); // "см. 46.51 или 47.41"
    std::string and_ = utf8ToCp1251("и");  // "см. 58 и 59"
    // Cyrillic capitals that the text sometimes writes for a section's Latin letter ("раздел С").
    std::string cyrillicLookalikes = utf8ToCp1251("АВСЕНКМОРТ");
    std::string latinOfLookalikes = "ABCEHKMOPT";
};

const Words &words()
{
    static const Words instance;
    return instance;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A Windows-1251 letter: ASCII ones and the Cyrillic range (0xC0 and up, with Ё and ё).
bool isLetter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte >= 0xC0
        || byte == 0xA8 || byte == 0xB8;
}

// The length of a code-shaped number at `at` (two digits, then at most two parts of one or two
// digits: "01", "01.1", "46.42.11"), or 0. A full stop after it ends a sentence, not the number.
std::size_t codeShapeAt(std::string_view text, std::size_t at)
{
    if (at + 2 > text.size() || !isDigit(text[at]) || !isDigit(text[at + 1]))
        return 0;
    if (at > 0 && (isDigit(text[at - 1]) || text[at - 1] == '.' || isLetter(text[at - 1])))
        return 0;
    std::size_t end = at + 2;
    for (int part = 0; part < 2; ++part) {
        if (end + 1 >= text.size() || text[end] != '.' || !isDigit(text[end + 1]))
            break;
        std::size_t digits = 1;
        while (end + 1 + digits < text.size() && isDigit(text[end + 1 + digits]))
            ++digits;
        if (digits > 2)
            return 0; // a date or a measure ("01.01.2020"), not a code
        end += 1 + digits;
    }
    if (end < text.size() && (isDigit(text[end]) || isLetter(text[end])))
        return 0;
    if (end + 1 < text.size() && text[end] == '.' && isDigit(text[end + 1]))
        return 0;
    return end - at;
}

// The word before `at`, skipping the spaces and full stop between ("см. 95" gives "см").
std::string_view wordBefore(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '.'))
        --end;
    std::size_t start = end;
    while (start > 0 && isLetter(text[start - 1]))
        --start;
    return text.substr(start, end - start);
}

// Whether only a list's joints stand between `from` and `to`: ", ", "-", " и ", " или ".
bool onlyJoints(std::string_view text, std::size_t from, std::size_t to)
{
    std::string_view between = text.substr(from, to - from);
    const auto trim = [&] {
        while (!between.empty() && between.front() == ' ')
            between.remove_prefix(1);
        while (!between.empty() && between.back() == ' ')
            between.remove_suffix(1);
    };
    trim();
    if (between == "," || between == "-" || between == "\x96" || between == words().and_
        || between == words().or_)
        return true;
    // "см. 46.34 (…) и см. 82.92" starts a chain of its own; "01.1, и 01.2" does not occur.
    return false;
}

class LineReader {
public:
    explicit LineReader(const Edition &edition) : m_edition(edition) {}

    // The references of `text`, appended to `out`.
    void references(std::string_view text, std::vector<NoteReference> &out) const
    {
        std::size_t chainEnd = std::string_view::npos; // where the last reference ended
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (const std::size_t size = codeShapeAt(text, at)) {
                const std::string_view code = text.substr(at, size);
                // "85.4 1.91": a code broken by a stray space names no code.
                const bool broken = at + size + 1 < text.size() && text[at + size] == ' '
                    && isDigit(text[at + size + 1]);
                const bool dotted = code.find('.') != std::string_view::npos;
                const bool chained =
                    chainEnd != std::string_view::npos && onlyJoints(text, chainEnd, at);
                if (!broken && (dotted || chained || namesCode(wordBefore(text, at)))
                    && m_edition.lineOfCode(code)) {
                    out.push_back({at, size, code});
                    chainEnd = at + size;
                }
                at += size - 1;
                continue;
            }
            if (const std::size_t size = sectionAt(text, at)) {
                const std::size_t letter = at + size - 1;
                out.push_back({letter, 1, sectionLetter(text[letter])});
                at += size - 1;
            }
        }
    }

private:
    // A word after which a plain two-digit number is a code: "см. 29", "группировок 26-30".
    static bool namesCode(std::string_view word)
    {
        return word == words().see || word.find(words().grouping) == 1;
    }

    // The length of "раздел… X" at `at`, X a section's letter, or 0.
    std::size_t sectionAt(std::string_view text, std::size_t at) const
    {
        const std::string_view rest = text.substr(at);
        if (!rest.starts_with(words().section) && !rest.starts_with(words().sectionUpper))
            return 0;
        if (at > 0 && isLetter(text[at - 1]))
            return 0;
        std::size_t end = words().section.size();
        while (end < rest.size() && isLetter(rest[end]))
            ++end;
        if (end + 2 > rest.size() || rest[end] != ' ')
            return 0;
        const char letter = rest[end + 1];
        if (end + 2 < rest.size() && isLetter(rest[end + 2]))
            return 0;
        const std::string_view latin = sectionLetter(letter);
        const auto sections = m_edition.sections();
        const bool known = std::any_of(sections.begin(), sections.end(),
                                       [&](const Section &s) { return s.letter == latin; });
        return known ? end + 2 : 0;
    }

    // The Latin letter a section's letter stands for, as the edition writes it.
    static std::string_view sectionLetter(char letter)
    {
        static const std::string latin = [] {
            std::string all;
            for (char c = 'A'; c <= 'Z'; ++c)
                all += c;
            return all;
        }();
        const std::size_t lookalike = words().cyrillicLookalikes.find(letter);
        if (lookalike != std::string::npos)
            letter = words().latinOfLookalikes[lookalike];
        if (letter < 'A' || letter > 'Z')
            return {};
        return std::string_view(latin).substr(static_cast<std::size_t>(letter - 'A'), 1);
    }

    const Edition &m_edition;
};

NoteScope scopeOfHeading(std::string_view heading, NoteScope before)
{
    if (heading.find(words().excludes) != std::string_view::npos)
        return NoteScope::Excludes;
    if (heading.find(words().includes) != std::string_view::npos)
        return NoteScope::Includes;
    return before;
}

} // namespace

struct EditionNotes::Parsed {
    std::vector<Note> notes; // in the file's order
    std::vector<NoteLine> lines;
    std::vector<NoteReference> references;
};

bool Note::isCut() const
{
    return m_flags & NoteFlagBits::kCut;
}

bool Note::hasOlderTail() const
{
    return m_flags & NoteFlagBits::kPortalTail;
}

bool Note::isRestored() const
{
    return m_flags & NoteFlagBits::kRestored;
}

bool Note::isMended() const
{
    return m_flags & NoteFlagBits::kMended;
}

bool Note::isUnchecked() const
{
    return m_flags & NoteFlagBits::kUnchecked;
}

EditionNotes::EditionNotes(const Edition &edition, const detail::BuiltInNotes &data)
    : m_edition(edition), m_data(data)
{
    m_sourceLine.append(kSourceStart).append(data.copyYear).append(kSourceEnd);
}

EditionNotes::~EditionNotes() = default;

const Note *Record::note() const
{
    return editionNotes ? editionNotes->find(code) : nullptr;
}

const EditionNotes::Parsed &EditionNotes::parsed() const
{
    std::call_once(m_parsedOnce, [this] {
        auto parsed = std::make_unique<Parsed>();
        const LineReader reader(m_edition);
        // Lines and references are kept as places first: the vectors move while they grow.
        struct Places {
            std::size_t firstLine, lineCount;
        };
        std::vector<Places> notePlaces;
        std::vector<std::pair<std::size_t, std::size_t>> lineReferences; // first, count
        const std::string_view all(m_data.text, m_data.textSize);
        for (std::size_t row = 0; row < m_data.rowCount; ++row) {
            const detail::PackedNoteRow &packed = m_data.rows[row];
            Note note;
            note.m_code = std::string_view(packed.code, packed.codeSize);
            note.m_text = all.substr(packed.offset, packed.size);
            note.m_flags = packed.flags;
            parsed->notes.push_back(note);

            notePlaces.push_back({parsed->lines.size(), 0});
            bool afterBreak = true;
            NoteScope scope = NoteScope::Other;
            std::size_t start = 0;
            while (start <= note.m_text.size()) {
                std::size_t end = note.m_text.find('\n', start);
                if (end == std::string_view::npos)
                    end = note.m_text.size();
                std::string_view text = note.m_text.substr(start, end - start);
                start = end + 1;
                if (text.empty()) {
                    afterBreak = true;
                    continue;
                }
                NoteLine line;
                line.startsParagraph = afterBreak;
                afterBreak = false;
                if (text.starts_with('-')) {
                    line.kind = NoteLine::Kind::Item;
                    text.remove_prefix(1);
                    while (!text.empty() && text.front() == ' ')
                        text.remove_prefix(1);
                } else if (text.ends_with(':')) {
                    line.kind = NoteLine::Kind::Heading;
                    scope = scopeOfHeading(text, scope);
                }
                line.scope = scope;
                line.text = text;
                lineReferences.emplace_back(parsed->references.size(), 0);
                reader.references(text, parsed->references);
                lineReferences.back().second =
                    parsed->references.size() - lineReferences.back().first;
                parsed->lines.push_back(line);
                ++notePlaces.back().lineCount;
            }
        }
        const std::span<const NoteReference> references(parsed->references);
        for (std::size_t i = 0; i < parsed->lines.size(); ++i)
            parsed->lines[i].references =
                references.subspan(lineReferences[i].first, lineReferences[i].second);
        const std::span<const NoteLine> lines(parsed->lines);
        for (std::size_t i = 0; i < parsed->notes.size(); ++i)
            parsed->notes[i].m_lines =
                lines.subspan(notePlaces[i].firstLine, notePlaces[i].lineCount);
        m_parsed = std::move(parsed);
    });
    return *m_parsed;
}

const Note *EditionNotes::find(std::string_view code) const
{
    const std::vector<Note> &notes = parsed().notes;
    const unsigned short *begin = m_data.rowsByCode;
    const unsigned short *end = begin + m_data.rowCount;
    const unsigned short *found =
        std::lower_bound(begin, end, code, [&](unsigned short row, std::string_view wanted) {
            return notes[row].code() < wanted;
        });
    if (found == end || notes[*found].code() != code)
        return nullptr;
    return &notes[*found];
}

std::span<const Note> EditionNotes::notes() const
{
    return parsed().notes;
}

std::string EditionNotes::sourceLine(const Note &note) const
{
    std::string line = m_sourceLine;
    if (note.hasOlderTail())
        line.append(" ").append(kOlderTail);
    return line;
}

std::string_view EditionNotes::olderTailLine()
{
    return kOlderTail;
}

std::string_view EditionNotes::cutLine()
{
    return kCut;
}

std::string_view EditionNotes::noNoteText()
{
    return kNoNote;
}

} // namespace okved

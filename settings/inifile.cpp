// SPDX-License-Identifier: MIT
#include "settings/inifile.h"

#include <algorithm>
#include <utility>

namespace okved {

namespace {

// CR and LF are not blanks here: the splitter takes them out of what it reads, and encodedValue
// turns them into spaces before it asks.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A';
}

} // namespace

// Names match without regard to case: Latin letters and, in Windows-1251, the Cyrillic ones
// (А..Я at 0xC0..0xDF, their small letters 0x20 higher; Ё at 0xA8, ё at 0xB8).
std::string iniFolded(std::string_view name)
{
    std::string result(iniTrimmed(name));
    for (char &c : result) {
        // Where char is signed, bytes from 0x80 up are negative and would miss the Cyrillic ranges
        // below.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDF))
            c = static_cast<char>(byte + 0x20);
        else if (byte == 0xA8)
            c = static_cast<char>(0xB8);
    }
    return result;
}

namespace {

// The length check keeps a lone quote character from pairing with itself; value() relies on it
// when it takes two off the size.
bool isQuoted(std::string_view value)
{
    return value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front();
}

// The reader drops blanks around a value and one surrounding pair of quotes; a value that would
// lose something to that travels inside double quotes of its own, which the reader takes off again
// whatever the value holds.
std::string encodedValue(std::string_view value)
{
    std::string result(value);
    // Line breaks go first, so that one at either end counts as a blank in the test below: "a" and
    // LF becomes "a" and a space, which is then quoted and keeps its space when read back.
    std::replace(result.begin(), result.end(), '\r', ' ');
    std::replace(result.begin(), result.end(), '\n', ' ');
    if (!result.empty() && (isBlank(result.front()) || isBlank(result.back()) || isQuoted(result)))
        result = '"' + result + '"';
    return result;
}

} // namespace

std::string_view iniTrimmed(std::string_view text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    // The backward search stops at `first`, so text that is all blanks gives an empty view.
    const auto last =
        std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), isBlank).base();
    return text.substr(static_cast<std::size_t>(first - text.begin()),
                       static_cast<std::size_t>(last - first));
}

IniLine classifyIniLine(std::string_view line)
{
    const std::string_view content = iniTrimmed(line);
    // The section test comes before the search for '=', so [a=b] opens a section. For [ab], ']' is
    // at 3 and the name's length is 3 - 1 = 2; with no ']' the length is huge and substr clamps it
    // to the rest of the line.
    if (content.starts_with('['))
        return {IniLine::Kind::Section, iniFolded(content.substr(1, content.find(']', 1) - 1))};
    if (const std::size_t equals = content.find('='); equals != content.npos) {
        std::string key = iniFolded(content.substr(0, equals));
        // A line such as "=x" has no name to match and stays a line that means nothing.
        if (!key.empty())
            return {IniLine::Kind::Key, std::move(key)};
    }
    return {};
}

IniLineSplitter::IniLineSplitter(LineHandler onLine, std::size_t maxLine)
    : m_onLine(std::move(onLine)), m_maxLine(maxLine)
{
}

void IniLineSplitter::feed(std::string_view piece)
{
    while (!piece.empty()) {
        // The flag outlives the call, so a CR at the end of one piece and the LF that starts the
        // next still make one line end.
        if (m_afterCr && piece.front() == '\n')
            piece.remove_prefix(1);
        m_afterCr = false;
        const std::size_t end = piece.find_first_of("\r\n");
        const std::string_view part = piece.substr(0, end);
        // Room is what the line may still take: with a limit of 10 and 8 bytes held, a part of 5
        // adds 2 and marks the line cut. The rest is dropped, but the search for the line end goes
        // on.
        const std::size_t room = m_maxLine - std::min(m_maxLine, m_line.size());
        m_line.append(part.substr(0, room));
        m_cut = m_cut || part.size() > room;
        m_pending = m_pending || !part.empty();
        if (end == piece.npos)
            return;
        m_afterCr = piece[end] == '\r';
        endLine();
        piece.remove_prefix(end + 1);
    }
}

void IniLineSplitter::finish()
{
    // Text that ends in a line end leaves nothing pending, so no extra empty line is handed on.
    if (m_pending)
        endLine();
    m_afterCr = false;
}

void IniLineSplitter::endLine()
{
    // The handler gets a view of m_line, which is cleared right after; a handler that keeps the
    // text must copy it, as IniFile's does.
    m_onLine(m_line, m_cut);
    m_line.clear();
    m_cut = false;
    m_pending = false;
}

IniFile::IniFile(std::string_view text)
{
    // It is there even for empty text, so back() has a section to take the first line.
    m_sections.emplace_back(); // the lines before the first section
    IniLineSplitter splitter([this](std::string_view line, bool) {
        IniLine meaning = classifyIniLine(line);
        if (meaning.kind == IniLine::Kind::Section)
            m_sections.push_back({std::move(meaning.name), {}, {}});
        else if (meaning.kind == IniLine::Kind::Key)
            m_sections.back().keys.emplace(std::move(meaning.name), m_sections.back().lines.size());
        m_sections.back().lines.emplace_back(line);
        ++m_lineCount;
    });
    splitter.feed(text);
    splitter.finish();
    indexSections();
}

std::string IniFile::text() const
{
    std::string result;
    for (const Section &section : m_sections) {
        for (const std::string &line : section.lines) {
            result += line;
            result += "\r\n";
        }
    }
    return result;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const
{
    const Section *found = find(section);
    if (!found)
        return std::nullopt;
    const auto line = found->keys.find(iniFolded(key));
    if (line == found->keys.end())
        return std::nullopt;
    const std::string_view text = found->lines[line->second];
    // Only lines classified or written as keys are indexed, so there is an '=' to find; later ones
    // belong to the value.
    std::string_view value = iniTrimmed(text.substr(text.find('=') + 1));
    if (isQuoted(value))
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    Section *target = find(section);
    if (!target) {
        // The header keeps the caller's spelling, while lookups use the folded name. The index
        // holds positions, not pointers, so it stays good if the vector reallocates.
        m_sections.push_back({iniFolded(section), {'[' + std::string(section) + ']'}, {}});
        m_sectionIndex.emplace(m_sections.back().foldedName, m_sections.size() - 1);
        ++m_lineCount;
        target = &m_sections.back();
    }
    std::string line = std::string(key) + '=' + encodedValue(value);
    // The 0 is a placeholder until the new line's place is known; an existing key keeps its index
    // and has its line replaced where it stands.
    const auto [existing, added] = target->keys.emplace(iniFolded(key), 0);
    if (!added) {
        target->lines[existing->second] = std::move(line);
        return;
    }
    // A new key goes after the section's last line of substance, before any blank lines that
    // separate it from the next section; only those unindexed lines move.
    std::size_t at = target->lines.size();
    // Stopping at 1 keeps the header first. With lines [A], x=1 and an empty one, `at` goes from 3
    // to 2 and the new key lands before the empty line.
    while (at > 1 && iniTrimmed(target->lines[at - 1]).empty())
        --at;
    target->lines.insert(target->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    existing->second = at;
    ++m_lineCount;
}

void IniFile::eraseSection(std::string_view section)
{
    const std::string name = iniFolded(section);
    const auto erased = std::remove_if(m_sections.begin() + 1, m_sections.end(),
                                       [&](const Section &s) { return s.foldedName == name; });
    for (auto it = erased; it != m_sections.end(); ++it)
        m_lineCount -= it->lines.size();
    m_sections.erase(erased, m_sections.end());
    // Sections after an erased one have moved down, so the stored positions must be built again.
    indexSections();
}

IniFile::Section *IniFile::find(std::string_view section)
{
    // as_const picks the const overload; without it this one would call itself forever. Casting
    // const away is sound because this object is not const.
    return const_cast<Section *>(std::as_const(*this).find(section));
}

const IniFile::Section *IniFile::find(std::string_view section) const
{
    const auto found = m_sectionIndex.find(iniFolded(section));
    return found == m_sectionIndex.end() ? nullptr : &m_sections[found->second];
}

void IniFile::indexSections()
{
    m_sectionIndex.clear();
    // Starting at 1 leaves the lead-in unreachable by name. A later section of the same name is
    // not indexed, so find() passes over it, though text() still writes it and eraseSection
    // removes it.
    for (std::size_t i = 1; i < m_sections.size(); ++i)
        m_sectionIndex.emplace(m_sections[i].foldedName, i);
}

} // namespace okved

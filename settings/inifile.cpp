// SPDX-License-Identifier: MIT
#include "settings/inifile.h"

#include "core/table.h"

#include <algorithm>
#include <utility>

namespace okved {

namespace {

bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

// Names match without regard to case: Latin letters and, in Windows-1251, the Cyrillic ones
// (А..Я at 0xC0..0xDF, their small letters 0x20 higher; Ё at 0xA8, ё at 0xB8).
std::string folded(std::string_view name)
{
    std::string result(trimmed(name));
    for (char &c : result) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDF))
            c = static_cast<char>(byte + 0x20);
        else if (byte == 0xA8)
            c = static_cast<char>(0xB8);
    }
    return result;
}

bool isQuoted(std::string_view value)
{
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

// The reader drops blanks around a value and one surrounding pair of quotes; a value that would
// lose something to that travels inside quotes of its own.
std::string encodedValue(std::string_view value)
{
    std::string result(value);
    std::replace(result.begin(), result.end(), '\r', ' ');
    std::replace(result.begin(), result.end(), '\n', ' ');
    if (!result.empty() && (isBlank(result.front()) || isBlank(result.back()) || isQuoted(result)))
        result = '"' + result + '"';
    return result;
}

} // namespace

IniFile::IniFile(std::string_view text)
{
    m_sections.emplace_back(); // the lines before the first section
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        const std::string_view line = text.substr(start, end == text.npos ? text.npos : end - start);
        const std::string_view content = trimmed(line);
        if (content.starts_with('[')) {
            const std::string_view name = content.substr(1, content.find(']', 1) - 1);
            m_sections.push_back({folded(name), {}, {}});
        } else if (const std::size_t equals = content.find('='); equals != content.npos) {
            const std::string key = folded(content.substr(0, equals));
            if (!key.empty())
                m_sections.back().keys.emplace(key, m_sections.back().lines.size());
        }
        m_sections.back().lines.emplace_back(line);
        ++m_lineCount;
        if (end == text.npos)
            break;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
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
    const auto line = found->keys.find(folded(key));
    if (line == found->keys.end())
        return std::nullopt;
    const std::string_view text = found->lines[line->second];
    std::string_view value = trimmed(text.substr(text.find('=') + 1));
    if (isQuoted(value))
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    Section *target = find(section);
    if (!target) {
        m_sections.push_back({folded(section), {'[' + std::string(section) + ']'}, {}});
        m_sectionIndex.emplace(m_sections.back().foldedName, m_sections.size() - 1);
        ++m_lineCount;
        target = &m_sections.back();
    }
    std::string line = std::string(key) + '=' + encodedValue(value);
    const auto [existing, added] = target->keys.emplace(folded(key), 0);
    if (!added) {
        target->lines[existing->second] = std::move(line);
        return;
    }
    // A new key goes after the section's last line of substance, before any blank lines that
    // separate it from the next section; only those unindexed lines move.
    std::size_t at = target->lines.size();
    while (at > 1 && trimmed(target->lines[at - 1]).empty())
        --at;
    target->lines.insert(target->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    existing->second = at;
    ++m_lineCount;
}

void IniFile::eraseSection(std::string_view section)
{
    const std::string name = folded(section);
    const auto erased = std::remove_if(m_sections.begin() + 1, m_sections.end(),
                                       [&](const Section &s) { return s.foldedName == name; });
    for (auto it = erased; it != m_sections.end(); ++it)
        m_lineCount -= it->lines.size();
    m_sections.erase(erased, m_sections.end());
    indexSections();
}

IniFile::Section *IniFile::find(std::string_view section)
{
    return const_cast<Section *>(std::as_const(*this).find(section));
}

const IniFile::Section *IniFile::find(std::string_view section) const
{
    const auto found = m_sectionIndex.find(folded(section));
    return found == m_sectionIndex.end() ? nullptr : &m_sections[found->second];
}

void IniFile::indexSections()
{
    m_sectionIndex.clear();
    for (std::size_t i = 1; i < m_sections.size(); ++i)
        m_sectionIndex.emplace(m_sections[i].foldedName, i);
}

} // namespace okved

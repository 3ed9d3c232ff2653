// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace okved {

// A settings file of the INI kind, read and rewritten the way the Windows profile functions do it,
// so that a file written by either side reads the same on the other. Text is bytes (the history
// file is Windows-1251) and is never converted here.
//
// Reading: lines end in CR LF, LF or CR. A line whose first non-blank character is '[' opens the
// section named up to the next ']'; a line holding '=' is a key (up to the first '=') and its value.
// Section and key names match without regard to letter case (Latin and Cyrillic); blanks around
// names and values are ignored, and a value wrapped in double quotes loses that one pair. The first
// section of a name, and the first key of a name within it, win. Other lines (comments, garbage,
// lines before the first section) are kept but mean nothing.
//
// Writing changes only the lines it must and keeps every other line as it was; the text comes out
// with CR LF line ends.
class IniFile {
public:
    IniFile() = default;
    // Never fails: any bytes make some file.
    explicit IniFile(std::string_view text);

    std::string text() const;
    // The lines the file has now; it cannot hold more keys than that.
    std::size_t lineCount() const { return m_lineCount; }

    // The value as the profile functions return it; nullopt when the key is absent.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Replaces the key's line, or adds one at the end of the section, or adds the section at the end
    // of the file. The value is written so that value() gives it back exactly, except that CR and
    // LF, which would start a line of their own, become spaces.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    // Removes every section of that name with all its lines.
    void eraseSection(std::string_view section);

private:
    struct Section {
        std::string foldedName; // empty for the lines before the first section
        std::vector<std::string> lines; // the header first, unless this is the lead-in
        std::unordered_map<std::string, std::size_t> keys; // folded key to its line
    };

    Section *find(std::string_view section);
    const Section *find(std::string_view section) const;
    void indexSections();

    std::vector<Section> m_sections;
    std::unordered_map<std::string, std::size_t> m_sectionIndex; // folded name to first section
    std::size_t m_lineCount = 0;
};

} // namespace okved

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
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
// section named up to the next ']'; a line holding '=' is a key (up to the first '=') and its
// value. Section and key names match without regard to letter case (Latin and Cyrillic). Blanks
// around names and values are ignored, and then a value wrapped in a matching pair of single or
// double quotes loses that one pair. The first section of a name, and the first key of a name
// within it, win. Other lines (comments, garbage, lines before the first section) are kept but mean
// nothing.
//
// Blanks are what the Windows readers trim: space, tab, 0x0B, 0x0C and 0x1A. Other control bytes
// are part of a name or value there, so they are here too.
//
// Writing changes only the lines it must and keeps every other line as it was; the text comes out
// with CR LF line ends.
// Removes blanks at both ends.
std::string_view iniTrimmed(std::string_view text);

// A section or key name as the reader matches it: trimmed, letters small.
std::string iniFolded(std::string_view name);

// What one line (without its line end) means to the reader.
struct IniLine {
    enum class Kind { Nothing, Section, Key };
    Kind kind = Kind::Nothing;
    std::string name; // folded
};
IniLine classifyIniLine(std::string_view line);

// Cuts text that arrives in pieces into the reader's lines, so that a file can be read without
// holding all of it. A line longer than `maxLine` bytes is handed on cut to that length.
class IniLineSplitter {
public:
    using LineHandler = std::function<void(std::string_view line, bool cut)>;
    explicit IniLineSplitter(LineHandler onLine, std::size_t maxLine = std::string::npos);

    void feed(std::string_view piece);
    // Hands on the last line when the text does not end with a line end.
    void finish();

private:
    void endLine();

    LineHandler m_onLine;
    std::size_t m_maxLine;
    std::string m_line;
    bool m_cut = false;
    bool m_pending = false; // bytes of a line not yet handed on
    bool m_afterCr = false; // an LF right now ends nothing: it completes a CR LF
};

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

    // Replaces the key's line, or adds one at the end of the section, or adds the section at the
    // end of the file. The value is written so that value(), and the Windows readers, give it back
    // exactly, except that CR and LF, which would start a line of their own, become spaces.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    // Removes every section of that name with all its lines.
    void eraseSection(std::string_view section);

private:
    struct Section {
        std::string foldedName;         // empty for the lines before the first section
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

// SPDX-License-Identifier: MIT
//
// embed_notes ID NOTES_TSV ROSSTAT_CSV OUTPUT
//
// Turns the explanatory notes of an edition (of OK 029-2014: notes-2014-YYYY.tsv, YYYY the year of
// the copy the text was taken from) into a C++ source, okved::detail::kNotes<ID> (ID the edition's
// four-digit id), after checking every row against the edition's file
// (ROSSTAT_CSV, read as tools/embed_edition reads it), so that a note on no code of the edition
// fails the build instead of showing under the wrong one. A newer copy is one file to replace.
//
// NOTES_TSV: UTF-8, LF, the header "code<TAB>flags<TAB>note", then one row per code or section
// letter that has a note, each at most once. flags: empty, or a comma list of cut, portal-tail,
// restored, mended and unchecked, in that order. note: not empty, no tab, a line break written as
// the two characters \n and a backslash as \\, no other escape and no control character; every
// character has a Windows-1251 byte. A "cut" note ends with " …", where the copy stops.
//
// The source holds the notes' text, Windows-1251 with real line breaks, one note after the other,
// and a row per note (code, flags, where its text lies) in the file's order; then the rows' order
// by code, for lookup; then the copy's year, from the file's name. Fails, and writes nothing, when
// anything of this does not hold.
#include "core/encoding.h"
#include "core/notes_data.h"
#include "tools/generated_source.h"
#include "tools/rosstat_edition.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <numeric>
#include <set>
#include <sstream>

namespace {

using namespace okved::tools;

// "YYYY" from a name ending in "-YYYY.tsv", or empty.
std::string yearFromFileName(std::string_view name)
{
    constexpr std::string_view suffix = ".tsv";
    if (!name.ends_with(suffix) || name.size() < suffix.size() + 5)
        return {};
    const std::string_view year = name.substr(name.size() - suffix.size() - 4, 4);
    if (name[name.size() - suffix.size() - 5] != '-'
        || !std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    return std::string(year);
}

// The flags field as bits, or a failure naming what is wrong with it.
unsigned char readFlags(std::string_view field)
{
    struct Named {
        std::string_view name;
        unsigned char bit;
    };
    using okved::detail::NoteFlagBits;
    constexpr std::array<Named, 5> known{{{"cut", NoteFlagBits::kCut},
                                          {"portal-tail", NoteFlagBits::kPortalTail},
                                          {"restored", NoteFlagBits::kRestored},
                                          {"mended", NoteFlagBits::kMended},
                                          {"unchecked", NoteFlagBits::kUnchecked}}};
    unsigned char bits = 0;
    if (field.empty())
        return bits;
    std::size_t next = 0; // flags come in the order of `known`, each once
    for (const std::string_view name : splitAt(field, ',')) {
        const auto found =
            std::find_if(known.begin() + static_cast<std::ptrdiff_t>(next), known.end(),
                         [&](const Named &flag) { return flag.name == name; });
        if (found == known.end())
            throw Failure{"the flag \"" + std::string(name)
                          + "\" is unknown, repeated or out of order"};
        bits |= found->bit;
        next = static_cast<std::size_t>(found - known.begin()) + 1;
    }
    return bits;
}

// The note's text with its escapes undone, or a failure naming the fault.
std::string unescape(std::string_view field)
{
    if (field.empty())
        throw Failure{"the note is empty"};
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto byte = static_cast<unsigned char>(field[i]);
        if (byte < 0x20 || byte == 0x7F)
            throw Failure{"the note holds a control character at byte " + std::to_string(i + 1)};
        if (field[i] != '\\') {
            text += field[i];
            continue;
        }
        const char escaped = i + 1 < field.size() ? field[i + 1] : '\0';
        if (escaped == 'n')
            text += '\n';
        else if (escaped == '\\')
            text += '\\';
        else
            throw Failure{"a backslash at byte " + std::to_string(i + 1)
                          + " starts no \\n or \\\\"};
        ++i;
    }
    return text;
}

struct Row {
    std::string code;
    unsigned char flags;
    std::string text; // Windows-1251
};

std::vector<Row> readRows(const std::string &path, std::string_view text,
                          const std::set<std::string, std::less<>> &codes)
{
    const std::vector<std::string_view> lines = splitLines(text);
    if (lines.empty() || lines.front() != "code\tflags\tnote")
        throw Failure{path + ": the first line is not \"code<TAB>flags<TAB>note\""};
    std::vector<Row> rows;
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string where = path + ": line " + std::to_string(i + 1) + ": ";
        const std::vector<std::string_view> fields = splitAt(lines[i], '\t');
        if (fields.size() != 3)
            throw Failure{where + (fields.size() > 3 ? "a tab inside the note" : "not 3 fields")};
        const std::string code(fields[0]);
        if (!codes.contains(code))
            throw Failure{where + "\"" + code + "\" is no code or section of the edition"};
        if (!seen.insert(code).second)
            throw Failure{where + code + " has a note already"};
        try {
            const unsigned char flags = readFlags(fields[1]);
            const std::string utf8 = unescape(fields[2]);
            if ((flags & okved::detail::NoteFlagBits::kCut) && !utf8.ends_with(" \u2026"))
                throw Failure{"a cut note does not end with \" \u2026\""};
            std::optional<std::string> cp1251 = okved::utf8ToCp1251Exact(utf8);
            if (!cp1251)
                throw Failure{"the note does not convert exactly to Windows-1251"};
            rows.push_back({code, flags, std::move(*cp1251)});
        } catch (const Failure &failure) {
            throw Failure{where + code + ": " + failure.message};
        }
    }
    return rows;
}

std::string generate(const std::string &id, const std::string &notesPath,
                     const std::string &editionPath)
{
    const std::string fileName = std::filesystem::path(notesPath).filename().string();
    const std::string year = yearFromFileName(fileName);
    if (year.empty())
        throw Failure{notesPath + ": the name does not end in -YYYY.tsv, the copy's year"};
    auto edition = readRosstatEdition(readOrThrow(editionPath));
    if (const std::string *error = std::get_if<std::string>(&edition))
        throw Failure{editionPath + ": " + *error};
    const okved::tools::RosstatEdition &read = std::get<okved::tools::RosstatEdition>(edition);
    std::set<std::string, std::less<>> codes(read.codes.begin(), read.codes.end());
    for (const RosstatSection &section : read.sections)
        codes.insert(section.letter);

    const std::vector<Row> rows = readRows(notesPath, readOrThrow(notesPath), codes);
    if (rows.size() > 0xFFFF)
        throw Failure{notesPath + ": more rows than the program's row numbers hold"};
    std::string text;
    std::vector<std::size_t> offsets;
    for (const Row &row : rows) {
        offsets.push_back(text.size());
        text += row.text;
    }
    if (text.size() > 0xFFFFFFFF)
        throw Failure{notesPath + ": more text than the program's offsets hold"};
    std::vector<std::size_t> byCode(rows.size());
    std::iota(byCode.begin(), byCode.end(), std::size_t{0});
    std::sort(byCode.begin(), byCode.end(),
              [&](std::size_t a, std::size_t b) { return rows[a].code < rows[b].code; });

    std::ostringstream out;
    out << "// Generated by tools/embed_notes from " << fileName << ". Do not edit.\n"
        << "#include \"core/notes_data.h\"\n\n"
        << "namespace okved::detail {\n"
        << "namespace {\n"
        << "const char kText[] =\n";
    writeLinesAsLiterals(out, text);
    out << ";\n\nconst PackedNoteRow kRows[] = {\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out << "    {" << cLiteral(rows[i].code) << ", " << rows[i].code.size() << ", "
            << static_cast<unsigned>(rows[i].flags) << ", " << offsets[i] << ", "
            << rows[i].text.size() << "},\n";
    }
    if (rows.empty())
        out << "    {},\n";
    out << "};\n\nconst unsigned short kRowsByCode[] = {";
    for (std::size_t i = 0; i < byCode.size(); ++i)
        out << (i % 16 ? " " : "\n    ") << byCode[i] << ',';
    if (byCode.empty())
        out << "0";
    out << "\n};\n} // namespace\n\n"
        << "extern const BuiltInNotes kNotes" << id << " = {kText, " << text.size() << ", kRows, "
        << rows.size() << ", kRowsByCode, " << cStringView(year) << "};\n"
        << "} // namespace okved::detail\n";
    return out.str();
}

std::string generateFromArguments(char **argv)
{
    const std::string id = argv[1];
    if (id.size() != 4 || id.find_first_not_of("0123456789") != std::string::npos)
        throw Failure{"the edition's id " + id + " is not four digits"};
    return generate(id, argv[2], argv[3]);
}

} // namespace

int main(int argc, char **argv)
{
    return runCheckingGenerator(argc, argv, "embed_notes", "ID NOTES_TSV ROSSTAT_CSV", 3,
                                generateFromArguments);
}

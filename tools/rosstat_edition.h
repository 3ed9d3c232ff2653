// SPDX-License-Identifier: MIT
#pragma once

// Rosstat's open-data file of OK 029-2014 as published (rosstat-okved2-YYYYMMDD.csv), read into
// the shape the program carries. Shared by the generator of the edition and that of the key, which
// checks its targets against the same reading.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace okved::tools {

struct RosstatSection {
    std::string letter;
    std::string title;     // Windows-1251, as published
    std::size_t firstLine; // the table's lines [firstLine, endLine) are the section's codes
    std::size_t endLine;
};

struct RosstatEdition {
    std::vector<std::string> codes; // in code order
    std::vector<std::string> names; // Windows-1251, one per code
    std::vector<RosstatSection> sections;
    // The table in the 2001 table's line layout: a space, the code left-aligned in 9 columns, the
    // name from column 11; Windows-1251, lines joined by '\n'.
    std::string tableText() const;
};

// Reads the file's bytes: Windows-1251, no header, one record a line (LF or CRLF), every field in
// double quotes, separated by ';': section letter, code, name; a section's own record has the code
// " " and comes before its codes. Two things are mended as Rosstat's releases need: a tab inside a
// name, with any spaces around it, becomes one space; and codes listed out of code order within
// their section are put in order (byte order of the codes is code order: a code, its sub-codes,
// then its next sibling). Anything else unexpected (a field count, a stray quote, a code of no
// known shape, a repeated code, a control character, a code before any section, sections whose
// codes interleave) is an error: the text returned says where.
std::variant<RosstatEdition, std::string> readRosstatEdition(std::string_view bytes);

// "ред. на DD.MM.YYYY" (Windows-1251) from a file name ending in "-YYYYMMDD.csv", or an empty
// string when the name does not end so.
std::string releaseFromFileName(std::string_view path);

} // namespace okved::tools

// SPDX-License-Identifier: MIT
#pragma once

// The list of the editions the program carries (resources/editions.tsv) as the generators read
// it, and where each edition's data lies under the resources, so that every generator finds an
// edition's files by the same rules and the build runs one generator per file it finds.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace okved::tools {

struct EditionRow {
    std::string id;                      // the edition's year: "2001"
    std::string title, codeLabel;        // Windows-1251
    std::string thesaurusPart;           // Windows-1251
    std::string table;                   // the file or folder under the resources
    std::vector<std::string> treeLevels; // "three_pieces", "standard": the default first
};

// The editions of the file at `path`, in its order, checked: at least one; ids are four-digit
// years and differ; titles, code labels and thesaurus parts are non-empty Windows-1251 and differ
// between editions; tree levels are one or more known words, none twice; every table is under
// `resources` with the files its kind needs (filesOf). Throws Failure for what does not hold.
std::vector<EditionRow> readEditions(const std::string &path,
                                     const std::filesystem::path &resources);

// An edition's files. A table named NAME.txt is kept in the program's line layout, UTF-8, with its
// lettered sections beside it in sections-ID.tsv; any other name is a folder holding Rosstat's
// file as published (rosstat-okved2-YYYYMMDD.csv, exactly one), and, where the edition has
// explanatory notes, one notes-ID-YYYY.tsv.
struct EditionFiles {
    std::filesystem::path table;    // the text table; empty for a folder
    std::filesystem::path sections; // beside the text table; empty for a folder
    std::filesystem::path rosstat;  // in the folder; empty for a text table
    std::optional<std::filesystem::path> notes;
};

// Throws Failure, naming what is missing, when the files are not there as described.
EditionFiles filesOf(const std::filesystem::path &resources, const EditionRow &edition);

// The edition's codes in table order, read as its table's generator reads them.
std::vector<std::string> codesOf(const EditionFiles &files);

} // namespace okved::tools

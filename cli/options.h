// SPDX-License-Identifier: MIT
#pragma once

#include "cli/batch.h"
#include "cli/column.h"
#include "core/treebuilder.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace okved {
class Edition;
}

namespace okved::cli {

enum class Mode { Decode, Lines, Search, Tree, Table, Column, Help, Version, Notes };

struct Options {
    Mode mode = Mode::Decode;
    Format format = Format::Text;
    bool byName = false;
    // With --tree: the levels asked for by --levels, or none for the edition's first.
    std::optional<TreeLevels> levels;
    bool bridge = false;               // each code's counterparts in the other edition, by the key
    bool subCodes = false;             // with bridge: those reached through sub-codes too
    const Edition *edition = nullptr;  // the edition read and printed; never null once parsed
    std::size_t limit = 10;            // search hits printed at most
    std::vector<std::string> operands; // the codes typed on the command line, the search words,
                                       // or the files of --column
    ColumnOptions column;              // --column: its field, delimiter, header and encoding
};

// A command line okved cannot run; the message (empty when getopt has already printed its own)
// goes to standard error before "Try 'okved --help'.".
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the command line the GNU way: long options may be abbreviated, options and codes may
// come in any order, and "--" ends the options. Throws UsageError.
Options parseOptions(int argc, char **argv);

// What --help prints, UTF-8; it names the editions with their releases.
std::string helpText();

} // namespace okved::cli

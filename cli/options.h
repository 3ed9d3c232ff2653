// SPDX-License-Identifier: MIT
#pragma once

#include "cli/batch.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace okved::cli {

enum class Mode { Decode, Lines, Search, Tree, Table, Help, Version };

struct Options {
    Mode mode = Mode::Decode;
    Format format = Format::Text;
    bool byName = false;
    std::size_t limit = 10; // search hits printed at most
    std::vector<std::string> operands; // the codes typed on the command line, or the search words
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

// What --help prints.
extern const char *const kHelp;

} // namespace okved::cli

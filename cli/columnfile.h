// SPDX-License-Identifier: MIT
#pragma once

#include "cli/column.h"

#include <cstddef>
#include <string>

namespace okved::cli {

class StandardOutput;

// What one input of column mode held.
struct ColumnFileRead {
    std::size_t rows = 0;
    bool anyKnown = false; // some row's column held a code of the edition
};

// Reads the file at `path` (standard input for "-"), tells its encoding apart, and writes its rows
// with the added fields. A file is UTF-8 when it starts with the byte order mark or is well-formed
// UTF-8 throughout (plain ASCII among it), else Windows-1251. A file that can be read twice is read
// through once for that; from a pipe, what comes up to the first bytes that are not ASCII, and
// 4 KB past them, decides (after 1 MB of ASCII alone, UTF-8), so that memory stays flat.
// Throws std::runtime_error naming the file for one that cannot be opened or read.
ColumnFileRead decodeColumnFile(const std::string &path, ColumnAnswers &answers,
                                const ColumnOptions &options, StandardOutput &out);

} // namespace okved::cli

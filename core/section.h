// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace okved {

// A section of an edition that groups its classes under a letter: OK 029-2014 has 21, A to U, and
// OK 029-2001 17, A to Q, two of which (C and D) are split into lettered subsections (CA, CB,
// DA to DN). A section's letter is no code of the table. Texts are Windows-1251, as in the table.
struct Section {
    std::string_view letter; // "A" to "U"; a subsection's starts with its section's ("DA")
    std::string_view title;  // in capitals, as published
    // The section's codes: the table's lines [firstLine, endLine), in table order.
    std::size_t firstLine = 0;
    std::size_t endLine = 0;
    // The subsections that split it, in order, covering its lines from end to end between them;
    // none for a section that is not split.
    std::span<const Section> subsections = {};
};

} // namespace okved

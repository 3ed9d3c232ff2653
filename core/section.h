// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace okved {

// A section of an edition that groups its classes under a letter (OK 029-2014 has 21, A to U; the
// 2001 edition's table carries none). Texts are Windows-1251, as in the table.
struct Section {
    std::string_view letter; // "A" to "U"
    std::string_view title;  // in capitals, as published
    // The section's codes: the table's lines [firstLine, endLine), in table order.
    std::size_t firstLine = 0;
    std::size_t endLine = 0;
};

} // namespace okved

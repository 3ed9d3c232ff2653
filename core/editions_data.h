// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace okved::detail {

// One edition's own facts, as resources/editions.tsv gives them (texts in Windows-1251).
struct EditionFacts {
    int id;
    std::string_view title, codeLabel, thesaurusPart;
    std::string_view table; // the file or folder under resources/ its table is built from
};

extern const EditionFacts kEditionFacts[]; // the default edition first
extern const std::size_t kEditionCount;

} // namespace okved::detail

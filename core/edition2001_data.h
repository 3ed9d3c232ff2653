// SPDX-License-Identifier: MIT
#pragma once

#include "core/section.h"

#include <cstddef>

// Generated at build time by tools/embed_sections from resources/sections-2001.tsv, checked
// against the 2001 table. Windows-1251 throughout.
namespace okved::detail {
extern const Section kSections2001[]; // A to Q in order, over the table's lines; C and D split
extern const std::size_t kSections2001Count;
} // namespace okved::detail

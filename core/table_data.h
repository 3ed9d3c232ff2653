// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

// Generated at build time by tools/embed_table from resources/okved-2001.txt.
namespace okved::detail {
extern const char kTableText[];
extern const std::size_t kTableSize;
} // namespace okved::detail

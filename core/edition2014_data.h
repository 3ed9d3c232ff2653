// SPDX-License-Identifier: MIT
#pragma once

#include "core/section.h"

#include <cstddef>
#include <string_view>

// Generated at build time by tools/embed_edition from Rosstat's file of OK 029-2014
// (resources/okved-2014/rosstat-okved2-YYYYMMDD.csv). Windows-1251 throughout.
namespace okved::detail {
extern const char kTable2014Text[]; // the 2001 table's line layout, lines joined by '\n'
extern const std::size_t kTable2014Size;
extern const Section kSections2014[]; // in letter order, over the table's lines
extern const std::size_t kSections2014Count;
extern const std::string_view kRelease2014; // "ред. на DD.MM.YYYY", from the file's name
} // namespace okved::detail

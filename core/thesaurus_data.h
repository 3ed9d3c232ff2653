// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

// Generated at build time by tools/embed_thesaurus from resources/thesaurus.txt.
namespace okved::detail {
extern const char kThesaurusText[];
extern const std::size_t kThesaurusSize;
} // namespace okved::detail

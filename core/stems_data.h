// SPDX-License-Identifier: MIT
#pragma once

// The stems of the words the program carries, taken at build time by tools/embed_stems.
#include "core/stemmer.h"

#include <cstddef>

namespace okved::detail {

extern const char kKnownStemText[];
extern const KnownStemEntry kKnownStemEntries[];
extern const std::size_t kKnownStemsCount;

} // namespace okved::detail

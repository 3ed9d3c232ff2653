// SPDX-License-Identifier: MIT
#pragma once

#include "core/transitionkey.h"

#include <cstddef>

// Generated at build time by tools/embed_key from resources/okved-2014/key-2001-2014.tsv and
// withdrawn-2014.tsv. Windows-1251.
namespace okved::detail {
extern const KeyRow kKeyRows[];
extern const std::size_t kKeyRowCount;
extern const WithdrawnCode kWithdrawnCodes[];
extern const std::size_t kWithdrawnCodeCount;
} // namespace okved::detail

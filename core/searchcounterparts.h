// SPDX-License-Identifier: MIT
#pragma once

#include "core/search.h"

#include <optional>

namespace okved {

class Edition;

// For an edition without notes of its own, the notes of the first edition across its keys that
// has them, each item read for the codes of `edition` whose key rows lead to the item's code: the
// narrowest of them where the key names a group and its sub-code, and none for a division's note,
// which tells a whole division the other edition cuts otherwise. Nothing for an edition with notes
// or with no key to one. `edition` must outlive what is returned.
std::optional<CounterpartNotes> counterpartNotesOf(const Edition &edition);

} // namespace okved

// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace okved {
class Edition;
class TransitionKey;
struct WithdrawnCode;
} // namespace okved

namespace okved::cli {

// The key the command's bridge (--bridge, and the column's counterparts) reads for `edition`, of
// those that start or end at it (Edition::keys()); nullptr where none does. The command names one
// edition and asks for its codes in "the other edition": where several keys could answer (an
// edition between an older and a newer one), the one whose other end is the newest edition is
// taken, as one bridging codes moves them toward the classifier in force, and from the newest
// edition back to the one before it.
const TransitionKey *bridgeKey(const Edition &edition);

// What the keys ending at `edition` say of `code` as a code the edition no longer holds: the entry
// of the first of them that names it withdrawn, or nullptr. The keys are built only for an
// edition that has lost codes.
const WithdrawnCode *withdrawnFrom(const Edition &edition, std::string_view code);

} // namespace okved::cli

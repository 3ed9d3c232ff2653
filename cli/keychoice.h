// SPDX-License-Identifier: MIT
#pragma once

namespace okved {
class Edition;
class TransitionKey;
} // namespace okved

namespace okved::cli {

// The key the command's bridge (--bridge, and the column's counterparts) reads for `edition`, of
// those that start or end at it (Edition::keys()); nullptr where none does. The command names one
// edition and asks for its codes in "the other edition": where several keys could answer (an
// edition between an older and a newer one), the one whose other end is the newest edition is
// taken, as one bridging codes moves them toward the classifier in force, and from the newest
// edition back to the one before it.
const TransitionKey *bridgeKey(const Edition &edition);

// The key whose withdrawn codes are codes `edition` no longer holds: the first of its keys that
// ends at it, or nullptr. Its keys are built only for an edition that has lost codes.
const TransitionKey *keyEndingAt(const Edition &edition);

} // namespace okved::cli

// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace okved {

class Edition;
class TransitionKey;

// The per-code listing that may follow the result box's text, so that a typed list reads code by
// code and no code vanishes. `typed` is Windows-1251, as the lookup takes it; the lines are UTF-8,
// for the window that shows them, since their arrows have no Windows-1251 form. Never fails.
//
// The lines: a heading naming `edition` and the other one, with their releases; then, for every
// code in `typed` (split as DecodeCodes splits it, repeats included, in the order typed), a line
// with the code and its name in `edition`, or saying the edition has no such code, or that the
// code was withdrawn from it; after it, one line ("→ ...") per counterpart in the other edition
// that `key` gives: first the code's own rows, the main ones first; where those give it nothing, a
// line saying so and the other edition's names that its word search finds for it, each marked as
// found by name and not by the key; then the counterparts reached through its sub-codes, each
// naming its sub-code. A withdrawn counterpart says so. If any code has several counterparts, a
// last line says the key is a key and not a verdict. Every code shown carries its edition's label
// ("ОКВЭД:15.11", "ОКВЭД 2:10.11"); a miss is shown as typed. No code typed: no lines.
std::vector<std::string> CodeListing(std::string_view typed, const Edition &edition,
                                     const TransitionKey &key);

} // namespace okved

// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace okved {

class Edition;
class TransitionKey;
struct Counterpart;
struct KeyAnswer;

// The per-code listing that may follow the result box's text, so that a typed list reads code by
// code and no code vanishes. `typed` is Windows-1251, as the lookup takes it; the lines are UTF-8,
// for the window that shows them, since their arrows have no Windows-1251 form. Never fails.
//
// The lines: a heading naming `edition` and the other one, with their releases; then, for every
// code in `typed` (split as DecodeCodes splits it, repeats included, in the order typed), a line
// with the code and its name in `edition`, or that the code was withdrawn from it, or saying the
// edition has no such code (and, where the other edition has that code string, what it names
// there, said to be the other edition's meaning and not a counterpart); after it, one line
// ("→ ...") per counterpart in the other edition, in the order of `key`'s answer (KeyAnswer): the
// code's own rows, the main ones first, then those reached through its sub-codes, each naming its
// sub-code; where the key gives it nothing at all, a line saying so and the other edition's names
// that its word search finds for it, each marked as found by name and not by the key. A withdrawn
// counterpart says so. If any code has several counterparts, a last line says the key is a key and
// not a verdict. Every code shown carries its edition's label ("ОКВЭД: 15.11", "ОКВЭД 2: 10.11");
// a miss is shown as typed. No code typed: no lines.
std::vector<std::string> CodeListing(std::string_view typed, const Edition &edition,
                                     const TransitionKey &key);

// What the listing and the tree's pane say of a counterpart of a code of `from` after its code
// and name, UTF-8: " (…)" with its withdrawal, its kind where that tells something (a further
// row, or a main one among `several`), the sub-code it was reached by, or that it was found by
// name and not by the key; empty when there is nothing to say.
std::string CounterpartNote(const Counterpart &counterpart, const Edition &from, bool several);

// Whether the key gives the answer's code more than one counterpart, so that the main one is told
// from the further ones.
bool HasSeveralCounterparts(const KeyAnswer &answer);

// "ОКВЭД 2: 10.11", a code with its edition's label, as every listing of the key writes it; UTF-8.
std::string LabelledCode(const Edition &edition, std::string_view code);

} // namespace okved

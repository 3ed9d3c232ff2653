// SPDX-License-Identifier: MIT
#include "core/searchcounterparts.h"

#include "core/edition.h"
#include "core/transitionkey.h"

#include <algorithm>

namespace okved {
namespace {

// The codes of `edition` whose rows of `key` lead to `code` of the key's other end, each once.
std::vector<std::string_view> codesLeadingTo(const TransitionKey &key, const Edition &edition,
                                             std::string_view code)
{
    const Edition &other = key.otherEnd(edition);
    const bool fromOld = &edition == &key.oldEdition();
    std::vector<std::string_view> codes;
    // A division's note tells the whole division, which the other edition cuts otherwise.
    if (code.find('.') == std::string_view::npos)
        return codes;
    for (const KeyRow *row : key.rowsNaming(other, code)) {
        const std::string_view own = fromOld ? row->oldCode : row->newCode;
        if (!own.empty() && edition.lineOfCode(own)
            && std::find(codes.begin(), codes.end(), own) == codes.end())
            codes.push_back(own);
    }
    // A broad row of the key beside a narrow one ("61.1" and "61.10.1") says no more: the item
    // belongs to the narrowest.
    std::vector<std::string_view> narrowest;
    for (const std::string_view each : codes) {
        if (std::none_of(codes.begin(), codes.end(), [each](std::string_view narrower) {
                return narrower.size() > each.size() && narrower.starts_with(each);
            }))
            narrowest.push_back(each);
    }
    return narrowest;
}

} // namespace

std::optional<CounterpartNotes> counterpartNotesOf(const Edition &edition)
{
    if (edition.notes())
        return std::nullopt;
    for (const TransitionKey *key : edition.keys()) {
        if (const EditionNotes *notes = key->otherEnd(edition).notes())
            return CounterpartNotes{*notes, [key, &edition](std::string_view code) {
                                        return codesLeadingTo(*key, edition, code);
                                    }};
    }
    return std::nullopt;
}

} // namespace okved

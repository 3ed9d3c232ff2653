// SPDX-License-Identifier: MIT
#include "cli/keychoice.h"

#include "core/edition.h"
#include "core/transitionkey.h"

namespace okved::cli {

const TransitionKey *bridgeKey(const Edition &edition)
{
    const TransitionKey *chosen = nullptr;
    for (const TransitionKey *key : edition.keys()) {
        // An edition's id is its year: the greater one is the newer edition.
        if (!chosen || key->otherEnd(edition).id() > chosen->otherEnd(edition).id())
            chosen = key;
    }
    return chosen;
}

const WithdrawnCode *withdrawnFrom(const Edition &edition, std::string_view code)
{
    if (!edition.lostCodes())
        return nullptr;
    for (const TransitionKey *key : edition.keys()) {
        if (&key->newEdition() != &edition)
            continue;
        if (const WithdrawnCode *withdrawn = key->findWithdrawn(code))
            return withdrawn;
    }
    return nullptr;
}

} // namespace okved::cli

// SPDX-License-Identifier: MIT
//
// Kept apart from core/stemmer.cpp so that the build's own stemming tool, which makes the known
// stems, is built without them.
#include "core/stemmer.h"
#include "core/stems_data.h"

namespace okved {

RussianStemmer::RussianStemmer()
    : RussianStemmer(
        KnownStems{detail::kKnownStemText, {detail::kKnownStemEntries, detail::kKnownStemsCount}})
{
}

} // namespace okved

// SPDX-License-Identifier: MIT
#include "core/searchrank.h"

#include <algorithm>
#include <tuple>

namespace okved {
namespace {

// More than one word left over is as far from the query as many.
std::size_t explained(const RankedLine &r)
{
    return std::min<std::size_t>(r.unexplained, 2);
}

// Each part reads as the list in the header; false sorts first, so the wanted "true"s are negated.
auto rankKey(const RankedLine &r)
{
    return std::tuple(!r.holdsEveryWord, !r.holdsAside, !r.holdsMode, !r.holdsActivity,
                      r.unaskedWholesale, r.namedAt, -r.weight, r.otherActivity, explained(r),
                      r.codeLength, r.repeatedBelow, r.nameLength, r.line);
}

} // namespace

bool rankedBefore(const RankedLine &a, const RankedLine &b)
{
    return rankKey(a) < rankKey(b);
}

} // namespace okved

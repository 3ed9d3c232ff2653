// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the transitional key as a code of either edition. Beyond never
// crashing, the answer must hang together: its own counterparts are exactly the key's rows naming
// the code, each named and leading back to it; those reached through sub-codes come from codes
// below it and repeat nothing; names found by search appear only where the key gives nothing.
#include "core/edition.h"
#include "core/table.h"
#include "core/transitionkey.h"
#include "tests/builtin_key.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool leadsBackTo(const okved::TransitionKey &key, const okved::Edition &edition,
                 std::string_view code, std::string_view origin)
{
    const okved::KeyAnswer back = key.counterparts(edition, code, 0);
    return std::any_of(back.own.begin(), back.own.end(),
                       [origin](const okved::Counterpart &c) { return c.code == origin; });
}

void checkAnswer(const okved::Edition &from, std::string_view code)
{
    const okved::TransitionKey &key = key2001To2014();
    const okved::Edition &to = key.otherEnd(from);
    const okved::KeyAnswer answer = key.counterparts(from, code);
    check(answer.inEdition == from.lineOfCode(code).has_value());
    check(!(answer.inEdition && answer.withdrawn));
    // A withdrawn code whose last name is not known has the note on its withdrawal instead.
    check((answer.name.empty() && answer.withdrawal.empty())
          == (!answer.inEdition && !answer.withdrawn));
    check(answer.withdrawal.empty() || answer.withdrawn);

    std::size_t targets = 0;
    for (const okved::KeyRow *row : key.rowsNaming(from, code)) {
        check(row->oldCode == code || row->newCode == code);
        targets += !row->newCode.empty() && !row->oldCode.empty();
    }
    check(answer.own.size() == targets);
    std::set<std::string_view> given;
    for (const okved::Counterpart &counterpart : answer.own) {
        check(!(counterpart.name.empty() && counterpart.withdrawal.empty()));
        check(counterpart.via.empty());
        check(counterpart.kind != okved::KeyKind::None);
        check(counterpart.withdrawn != to.lineOfCode(counterpart.code).has_value());
        check(leadsBackTo(key, to, counterpart.code, code));
        given.insert(counterpart.code);
    }
    check(answer.inEdition || answer.throughSubCodes.empty());
    for (const okved::Counterpart &counterpart : answer.throughSubCodes) {
        check(counterpart.via.size() > code.size() && counterpart.via.starts_with(code));
        check(from.lineOfCode(counterpart.via).has_value());
        check(!(counterpart.name.empty() && counterpart.withdrawal.empty()));
        check(given.insert(counterpart.code).second);
        check(leadsBackTo(key, to, counterpart.code, counterpart.via));
    }
    check(answer.keyGivesNothing() || answer.foundByName.empty());
    check(answer.foundByName.size() <= 3);
    for (const okved::Counterpart &suggestion : answer.foundByName) {
        const auto line = to.lineOfCode(suggestion.code);
        check(line && okved::nameOf(to.table().line(*line)) == suggestion.name);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view code(reinterpret_cast<const char *>(data), size);
    for (const okved::Edition *edition : okved::Edition::all())
        checkAnswer(*edition, code);
    return 0;
}

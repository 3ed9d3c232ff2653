// SPDX-License-Identifier: MIT
#include "core/transitionkey.h"

#include "core/edition.h"
#include "core/search.h"
#include "core/searchlanguage.h"
#include "core/stemmer.h"
#include "core/table.h"
#include "core/transitionkey_data.h"
#include "core/wordfold.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace okved {

// One edition's end of the key: which field of a row is its code, and the rows by that code.
struct TransitionKey::Side {
    // sideOf compares the address of this edition, not its contents.
    const Edition &edition;
    // Choosing the fields by member pointer lets the same lookups run in either direction: the old
    // side has oldCode here and newCode below, the new side the reverse.
    std::string_view KeyRow::*code;
    std::string_view KeyRow::*otherCode;
    bool holdsWithdrawn;                // the withdrawn list names codes of this edition
    std::vector<const KeyRow *> byCode; // by code, each code's rows in the key's order
    // Set once both sides exist, as each points to the other.
    const Side *other = nullptr;
};

namespace {

bool byCodeOf(std::string_view KeyRow::*field, const KeyRow *a, const KeyRow *b)
{
    return a->*field < b->*field;
}

} // namespace

// Only pointers and spans to the rows and withdrawn codes are kept, so the caller's arrays must
// neither move nor change while the key lives.
TransitionKey::TransitionKey(const Edition &oldEdition, const Edition &newEdition,
                             std::span<const KeyRow> rows, std::span<const WithdrawnCode> withdrawn)
    : m_old(oldEdition), m_new(newEdition), m_rows(rows), m_withdrawn(withdrawn)
{
    auto makeSide = [rows](const Edition &edition, std::string_view KeyRow::*code,
                           std::string_view KeyRow::*otherCode, bool holdsWithdrawn) {
        auto side = std::make_unique<Side>(Side{edition, code, otherCode, holdsWithdrawn, {}});
        for (const KeyRow &row : rows) {
            // A row without a new code is thus left out of the new side, but stays among the old
            // side's rows.
            if (!(row.*code).empty())
                side->byCode.push_back(&row);
        }
        // The sort must be stable: rows with equal codes keep the key's order, which rowsNaming
        // passes on.
        std::stable_sort(side->byCode.begin(), side->byCode.end(),
                         [code](const KeyRow *a, const KeyRow *b) { return byCodeOf(code, a, b); });
        return side;
    };
    auto oldSide = makeSide(oldEdition, &KeyRow::oldCode, &KeyRow::newCode, false);
    auto newSide = makeSide(newEdition, &KeyRow::newCode, &KeyRow::oldCode, true);
    // Moving the unique_ptrs below hands over ownership but leaves the Side objects where they
    // are, so these links stay valid.
    oldSide->other = newSide.get();
    newSide->other = oldSide.get();
    m_sides[0] = std::move(oldSide);
    m_sides[1] = std::move(newSide);

    for (const WithdrawnCode &code : withdrawn)
        m_withdrawnByCode.push_back(&code);
    std::sort(m_withdrawnByCode.begin(), m_withdrawnByCode.end(),
              [](const WithdrawnCode *a, const WithdrawnCode *b) { return a->code < b->code; });
}

// Defined here because deleting a Side needs its full definition, which the header does not give.
TransitionKey::~TransitionKey() = default;

namespace {

// The withdrawn list's notes begin so ("исключён изменением 3/2015"); no activity's name does.
constexpr std::string_view kWithdrawalNoteStart = "\xE8\xF1\xEA\xEB\xFE\xF7\xB8\xED"; // исключён

bool isWithdrawalNote(std::string_view text)
{
    return text.starts_with(kWithdrawalNoteStart);
}

} // namespace

std::string_view WithdrawnCode::lastName() const
{
    return isWithdrawalNote(note) ? std::string_view() : note;
}

std::string_view WithdrawnCode::withdrawal() const
{
    return isWithdrawalNote(note) ? note : std::string_view();
}

namespace {

// The built-in key's rows, over the codes as the build packed them.
std::vector<KeyRow> builtInRows(const detail::BuiltInKey &key)
{
    std::vector<KeyRow> rows;
    rows.reserve(key.rowCount);
    for (const detail::PackedKeyRow &row : std::span(key.rows, key.rowCount))
        rows.push_back({{row.oldCode, row.oldSize}, {row.newCode, row.newSize}, row.kind});
    return rows;
}

// A built-in key with the rows it is made over, which live as long as it.
struct BuiltInKeyHeld {
    std::vector<KeyRow> rows;
    std::unique_ptr<TransitionKey> key;
};

} // namespace

std::span<const TransitionKey *const> TransitionKey::builtIn()
{
    // A key between editions the program does not carry is a fault of the build.
    static const std::vector<BuiltInKeyHeld> held = [] {
        std::vector<BuiltInKeyHeld> made(detail::kBuiltInKeyCount);
        for (std::size_t each = 0; each < made.size(); ++each) {
            const detail::BuiltInKey &data = detail::kBuiltInKeys[each];
            const Edition *oldEdition = Edition::byId(data.oldId);
            const Edition *newEdition = Edition::byId(data.newId);
            if (!oldEdition || !newEdition)
                std::abort();
            made[each].rows = builtInRows(data);
            made[each].key = std::make_unique<TransitionKey>(
                *oldEdition, *newEdition, made[each].rows,
                std::span<const WithdrawnCode>(data.withdrawn, data.withdrawnCount));
        }
        return made;
    }();
    static const std::vector<const TransitionKey *> keys = [] {
        std::vector<const TransitionKey *> made;
        for (const BuiltInKeyHeld &each : held)
            made.push_back(each.key.get());
        return made;
    }();
    return keys;
}

// An edition is known by identity: an equal copy at another address gives null.
const TransitionKey::Side *TransitionKey::sideOf(const Edition &edition) const
{
    for (const auto &side : m_sides) {
        if (&side->edition == &edition)
            return side.get();
    }
    return nullptr;
}

const WithdrawnCode *TransitionKey::findWithdrawn(std::string_view code) const
{
    const auto found = std::lower_bound(
        m_withdrawnByCode.begin(), m_withdrawnByCode.end(), code,
        [](const WithdrawnCode *entry, std::string_view wanted) { return entry->code < wanted; });
    // lower_bound stops at the first code not less than the wanted one, which may be a different
    // code or the end.
    return found != m_withdrawnByCode.end() && (*found)->code == code ? *found : nullptr;
}

std::span<const KeyRow *const> TransitionKey::rowsNaming(const Edition &from,
                                                         std::string_view code) const
{
    const Side *side = sideOf(from);
    if (!side || code.empty())
        return {};
    // The code stands in both fields, so the probe works whichever field the side sorts by. For
    // rows of codes 01, 01 and 02, asking for 01 gives the first two.
    const KeyRow probe{code, code, KeyKind::None};
    const auto range = std::equal_range(
        side->byCode.begin(), side->byCode.end(), &probe,
        [field = side->code](const KeyRow *a, const KeyRow *b) { return byCodeOf(field, a, b); });
    // The span looks into the side's own vector, so it stays valid as long as the key does.
    return {range.first, range.second};
}

Counterpart TransitionKey::counterpartOn(const Side &side, std::string_view code, KeyKind kind,
                                         std::string_view via) const
{
    Counterpart counterpart{code, {}, kind, false, via, {}};
    if (const auto line = side.edition.lineOfCode(code)) {
        counterpart.name = side.edition.table().record(*line).name;
    } else if (const WithdrawnCode *gone = side.holdsWithdrawn ? findWithdrawn(code) : nullptr) {
        counterpart.name = gone->lastName();
        counterpart.withdrawal = gone->withdrawal();
        counterpart.withdrawn = true;
    }
    return counterpart;
}

Counterpart TransitionKey::counterpartFrom(const Edition &from, const KeyRow &row) const
{
    const Side *side = sideOf(from);
    if (!side || (row.*side->otherCode).empty())
        return Counterpart{{}, {}, row.kind, false, {}, {}};
    return counterpartOn(*side->other, row.*side->otherCode, row.kind, {});
}

namespace {

// The key's order puts an old code's main target first; the other way, the rows naming a code
// come in the old codes' order, so the main ones are brought forward.
void mainFirst(std::vector<Counterpart> &counterparts)
{
    std::stable_partition(counterparts.begin(), counterparts.end(),
                          [](const Counterpart &given) { return given.kind == KeyKind::Main; });
}

// The stems of a name's words, in order.
std::vector<std::string> stemsOf(std::string_view name, RussianStemmer &stemmer)
{
    std::vector<std::string> stems;
    const std::string folded = foldedText(name);
    forEachWord(folded, [&](std::size_t offset, std::size_t length) {
        stems.push_back(stemmer.stem(std::string_view(folded).substr(offset, length)));
        return true;
    });
    return stems;
}

// The activity a name names: its words that name a kind of activity, as the word search knows
// them ("торговля розничная"); failing any, the word it begins with ("деятельность"). Another name
// shares it when it holds every one of them.
std::vector<std::string> activityOf(const std::vector<std::string> &stems,
                                    const SearchLanguage &language)
{
    std::vector<std::string> activity;
    for (const std::string &stem : stems) {
        if (language.isActivityHead(stem))
            activity.push_back(stem);
    }
    if (activity.empty() && !stems.empty())
        activity.push_back(stems.front());
    return activity;
}

} // namespace

// So many more hits are read than are offered, for the ones naming another activity to leave.
constexpr std::size_t kHitsReadPerOffer = 4;

std::vector<Counterpart> TransitionKey::foundByName(const Side &target, std::string_view name,
                                                    std::size_t limit) const
{
    std::vector<Counterpart> found;
    // Made once for each thread that asks: stemming the rules' own words costs more than the
    // search does.
    thread_local RussianStemmer stemmer;
    thread_local const SearchLanguage language(stemmer);
    const std::vector<std::string> activity = activityOf(stemsOf(name, stemmer), language);
    const ClassifierTable &table = target.edition.table();
    const SearchResult result = target.edition.search().find(name, limit * kHitsReadPerOffer);
    for (const SearchHit &hit : result.hits) {
        const Record &record = table.record(hit.line);
        const std::vector<std::string> stems = stemsOf(record.name, stemmer);
        const auto holds = [&stems](const std::string &stem) {
            return std::find(stems.begin(), stems.end(), stem) != stems.end();
        };
        if (!std::all_of(activity.begin(), activity.end(), holds))
            continue;
        found.push_back({record.code, record.name, KeyKind::None, false, {}, {}});
        if (found.size() == limit)
            break;
    }
    return found;
}

KeyAnswer TransitionKey::ownCounterparts(const Edition &from, std::string_view code) const
{
    KeyAnswer answer;
    const Side *side = sideOf(from);
    if (!side)
        return answer;
    const Counterpart self = counterpartOn(*side, code, KeyKind::None, {});
    answer.inEdition = from.lineOfCode(code).has_value();
    answer.withdrawn = self.withdrawn;
    answer.name = self.name;
    answer.withdrawal = self.withdrawal;

    for (const KeyRow *row : rowsNaming(from, code)) {
        if (!(row->*side->otherCode).empty())
            answer.own.push_back(counterpartFrom(from, *row));
    }
    mainFirst(answer.own);
    return answer;
}

KeyAnswer TransitionKey::counterparts(const Edition &from, std::string_view code,
                                      std::size_t byNameLimit) const
{
    KeyAnswer answer = ownCounterparts(from, code);
    const Side *side = sideOf(from);
    if (!side)
        return answer;
    const Side &target = *side->other;

    const auto alreadyGiven = [&answer](std::string_view other) {
        const auto same = [other](const Counterpart &given) { return given.code == other; };
        return std::any_of(answer.own.begin(), answer.own.end(), same)
            || std::any_of(answer.throughSubCodes.begin(), answer.throughSubCodes.end(), same);
    };
    for (const std::size_t line : from.subCodeLines(code)) {
        const std::string_view subCode = from.table().record(line).code;
        std::vector<Counterpart> ofSubCode;
        for (const KeyRow *row : rowsNaming(from, subCode)) {
            if (!(row->*side->otherCode).empty())
                ofSubCode.push_back(
                    counterpartOn(target, row->*side->otherCode, row->kind, subCode));
        }
        mainFirst(ofSubCode);
        for (const Counterpart &counterpart : ofSubCode) {
            if (!alreadyGiven(counterpart.code))
                answer.throughSubCodes.push_back(counterpart);
        }
    }

    if (answer.keyGivesNothing() && byNameLimit > 0 && answer.inEdition)
        answer.foundByName = foundByName(target, answer.name, byNameLimit);
    return answer;
}

} // namespace okved

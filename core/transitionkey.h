// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace okved {

class Edition;

// How a row of the key links its codes: the first target the key gives an old code (Main), a
// further one in the key's order (Also), or a row saying the key gives the old code none (None,
// its new code empty).
enum class KeyKind { Main, Also, None };

// One row of the key as published: a code of OK 029-2001 and one of OK 029-2014.
struct KeyRow {
    std::string_view oldCode;
    std::string_view newCode; // empty when kind is None
    KeyKind kind = KeyKind::None;
};

// A target of the key that the carried release of the 2014 edition no longer holds, with the text
// the withdrawn list gives it: its last name, or, where that is not known, a note on its
// withdrawal ("исключён изменением 3/2015"), told apart by that note's first word. Windows-1251.
struct WithdrawnCode {
    std::string_view code;
    std::string_view note;

    // Its last name in the edition; empty where the list gives a note instead.
    std::string_view lastName() const;
    // The list's note on its withdrawal (the amendment that removed it); empty where the list
    // gives its last name instead.
    std::string_view withdrawal() const;
};

// A code of the other edition that a code leads to.
struct Counterpart {
    std::string_view code;        // a code of the other edition
    std::string_view name;        // its name there; a withdrawn code's last name, empty if unknown
    KeyKind kind = KeyKind::None; // that of the key's row; None for one found by name
    bool withdrawn = false;       // a target the 2014 edition no longer holds
    std::string_view via;         // reached through a sub-code: that code of the asked edition
    std::string_view withdrawal;  // a withdrawn code's note on its withdrawal, where one is known
};

// What the key says about one code of one edition, in the order every place shows it: the one
// answer the windows' listings and the command's records are formatted from.
struct KeyAnswer {
    bool inEdition = false; // the code is a code of the edition asked
    bool withdrawn = false; // it is a target the key names that the edition no longer holds
    // Its name in the edition (a withdrawn code's last name), else empty.
    std::string_view name;
    std::string_view withdrawal; // a withdrawn code's note on its withdrawal, where one is known
    // The key's rows naming the code itself: the main ones first, each kind in the key's order.
    std::vector<Counterpart> own;
    // The counterparts of the codes below it that its own rows do not give, each once: by
    // sub-code in code order, each sub-code's main rows first, the first sub-code that leads to a
    // target being its `via`. A key row for a broad code often names only the main target of the
    // whole group.
    std::vector<Counterpart> throughSubCodes;
    // Only when the key gives the code nothing at all, of its own or through its sub-codes: the
    // other edition's names that its word search finds best for this code's name, among those
    // naming the same activity (the word its name begins with: "Торговля", "Производство"). Not
    // the key's word: say so where it is shown.
    std::vector<Counterpart> foundByName;

    // Whether the key gives the code no counterpart, of its own or through its sub-codes.
    bool keyGivesNothing() const { return own.empty() && throughSubCodes.empty(); }
};

// The official transitional key between OK 029-2001 and OK 029-2014, in both directions. It is a
// key, not a verdict: where a code has several counterparts, which one fits depends on what a
// business actually does. Codes are looked up as given, any bytes; lookups never fail. Built once;
// then every lookup but the one by name is a binary search.
class TransitionKey {
public:
    // The keys built into the program, one for each key file it is built with (today the one
    // between Edition::ok2001() and Edition::ok2014()), each checked at build time against both
    // its tables; built at the first call.
    static std::span<const TransitionKey *const> builtIn();

    // A key over caller-owned rows (grouped by old code as in the published key) and withdrawn
    // codes, between two editions; all must outlive it.
    TransitionKey(const Edition &oldEdition, const Edition &newEdition,
                  std::span<const KeyRow> rows, std::span<const WithdrawnCode> withdrawn);
    ~TransitionKey();
    TransitionKey(const TransitionKey &) = delete;
    TransitionKey &operator=(const TransitionKey &) = delete;

    const Edition &oldEdition() const { return m_old; }
    const Edition &newEdition() const { return m_new; }
    // Whether the key starts or ends at `edition`.
    bool joins(const Edition &edition) const { return &edition == &m_old || &edition == &m_new; }
    // The key's end across from `from`, one of its ends: the edition its counterparts are of.
    const Edition &otherEnd(const Edition &from) const { return &from == &m_old ? m_new : m_old; }
    std::span<const KeyRow> rows() const { return m_rows; }
    std::span<const WithdrawnCode> withdrawn() const { return m_withdrawn; }
    // The withdrawn entry for `code`, or nullptr.
    const WithdrawnCode *findWithdrawn(std::string_view code) const;

    // The rows naming `code` on the side of `from` (its old code for the old edition, its new code
    // for the new one), in the key's order; a None row is among an old code's. Empty for an edition
    // that is neither side. For streaming callers: no allocation.
    std::span<const KeyRow *const> rowsNaming(const Edition &from, std::string_view code) const;

    // The other end of `row` seen from `from`: its code in the other edition, named there (or
    // marked withdrawn), with the row's kind. A None row gives an empty code and name.
    Counterpart counterpartFrom(const Edition &from, const KeyRow &row) const;

    // Everything the key says about `code` of `from`, with at most `byNameLimit` names found by
    // the other edition's word search where the key gives nothing (0: no search). The search runs
    // on the calling thread, so the one-thread rule of WordSearch holds for it.
    KeyAnswer counterparts(const Edition &from, std::string_view code,
                           std::size_t byNameLimit = 3) const;
    // The same answer with the code's own rows alone: no walk through its sub-codes
    // (throughSubCodes stays empty) and no search, for a caller that asks it of every code of a
    // batch and shows no more.
    KeyAnswer ownCounterparts(const Edition &from, std::string_view code) const;

private:
    struct Side;
    const Side *sideOf(const Edition &edition) const;
    Counterpart counterpartOn(const Side &side, std::string_view code, KeyKind kind,
                              std::string_view via) const;
    std::vector<Counterpart> foundByName(const Side &target, std::string_view name,
                                         std::size_t limit) const;

    const Edition &m_old;
    const Edition &m_new;
    std::span<const KeyRow> m_rows;
    std::span<const WithdrawnCode> m_withdrawn;
    std::vector<const WithdrawnCode *> m_withdrawnByCode;
    std::unique_ptr<const Side> m_sides[2]; // old, new
};

} // namespace okved

// SPDX-License-Identifier: MIT
#pragma once

#include "core/table.h"
#include "core/transitionkey.h"

#include <cstddef>

// Generated at build time by tools/embed_key from every key-OLD-NEW.tsv under resources/ (today
// okved-2014/key-2001-2014.tsv) and the withdrawn-NEW.tsv beside it. Windows-1251.
namespace okved::detail {
// A row of the key with its codes in place: rows of string views would be thousands of pointers
// for the loader to fix up at every start of the program, whether or not it ever reads the key.
struct PackedKeyRow {
    char oldCode[kCodeFieldWidth];
    std::size_t oldSize;
    char newCode[kCodeFieldWidth];
    std::size_t newSize;
    KeyKind kind;
};
// A key the program is built with: the ids of its two editions and its data.
struct BuiltInKey {
    int oldId, newId;
    const PackedKeyRow *rows;
    std::size_t rowCount;
    const WithdrawnCode *withdrawn;
    std::size_t withdrawnCount;
};
extern const BuiltInKey kBuiltInKeys[]; // one for each key file, by the file's name
extern const std::size_t kBuiltInKeyCount;
} // namespace okved::detail

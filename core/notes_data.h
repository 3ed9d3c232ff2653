// SPDX-License-Identifier: MIT
#pragma once

#include "core/table.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Generated at build time by tools/embed_notes from an edition's notes-ID-YYYY.tsv
// (resources/okved-2014/notes-2014-YYYY.tsv), as kNotes<ID>, which the editions' list names.
// Windows-1251.
namespace okved::detail {
// The bits of PackedNoteRow::flags, named as the notes' file names them.
struct NoteFlagBits {
    static constexpr unsigned char kCut = 1;
    static constexpr unsigned char kPortalTail = 2;
    static constexpr unsigned char kRestored = 4;
    static constexpr unsigned char kMended = 8;
    static constexpr unsigned char kUnchecked = 16;
};
// A note's row with its code in place and its text as a place in kNotesText: rows of string views
// would be pointers for the loader to fix up at every start of the program, whether or not it
// ever shows a note.
struct PackedNoteRow {
    char code[kCodeFieldWidth]; // a code of the edition or a section's letter
    unsigned char codeSize;
    unsigned char flags;
    std::uint32_t offset, size; // the note's bytes in kNotesText
};
// An edition's notes as the build carries them.
struct BuiltInNotes {
    const char *text; // every note, one after the other, with real line breaks
    std::size_t textSize;
    const PackedNoteRow *rows; // in the file's order: the table's, a section first
    std::size_t rowCount;
    const unsigned short *rowsByCode; // the rows' indices in byte order of the codes
    std::string_view copyYear;        // "2022", the year of the copy, from the file's name
};
} // namespace okved::detail

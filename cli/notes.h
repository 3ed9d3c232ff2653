// SPDX-License-Identifier: MIT
#pragma once

#include "cli/answers.h"
#include "cli/gatheredcode.h"
#include "cli/typedinput.h"

#include <string>
#include <string_view>

namespace okved {
class Edition;
class EditionNotes;
class Note;
struct Record;
} // namespace okved

namespace okved::cli {

class StandardOutput;

// What okved --notes writes: every code typed (split as decoding splits it), in order, with its
// name and its explanatory note, in UTF-8, one record each:
//   text: CODE " " NAME LF, then the note's lines, each indented by four spaces, an item after
//         "- "; for a cut note a last line saying it is incomplete, for one with an older tail a
//         line saying so; "    нет пояснения" where the code has none. Above the first record,
//         a line saying where the notes come from.
//   TSV:  CODE TAB NAME TAB NOTE LF; NOTE empty where there is none, a line break in it written
//         as \n and a backslash as \\.
//   JSON: {"typed":..,"code":..,"name":..,"note":..} LF; the note a string, or null.
// A code that is no code of the edition is written as typed: text "CODE — нет такого кода в …",
// TSV with NAME and NOTE empty, JSON with null for the rest. For an edition without notes, only
// codes and names (TSV: NOTE empty, JSON: null). For TSV and JSON, where the notes come from, and
// that a note is cut or has an older tail, go to standard error, as they are no field of a record.
// The edition must outlive it.
class NotesDecoder {
public:
    NotesDecoder(const Edition &edition, Format format, StandardOutput &out);

    void feed(std::string_view cp1251) { m_input.feed(cp1251); }
    void finish() { m_input.finish(); }

    bool anyTyped() const { return m_input.anyTyped(); }
    // Whether any code typed was a code of the edition.
    bool anyMatched() const { return m_anyMatched; }

    // What TypedInput reports to.
    void codePart(std::string_view part);
    void codeEnd();
    void lineEnd() {}

private:
    void writeRecordStart();
    void writeMissEnd();
    void writeMatch(const Record &record);
    // The note's lines indented, or "нет пояснения" for none.
    void writeNoteAsText(const Note *note);

    const Edition &m_edition;
    const EditionNotes *m_notes;
    const Format m_format;
    StandardOutput &m_out;
    TypedInput<NotesDecoder> m_input;
    GatheredCode m_code; // no longer than any code
    bool m_anyMatched = false;
    bool m_headingWritten = false;
    std::string m_record;
};

} // namespace okved::cli

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

namespace okved {

class Edition;

namespace detail {
struct BuiltInNotes;
}

// A code that a note names ("см. 95.12", "группировку 43.99", "раздел G"), inside a line of it.
struct NoteReference {
    std::size_t offset = 0, size = 0; // the bytes of NoteLine::text that name it
    std::string_view code;            // as the edition writes it: "95.12", "G"
};

// Which list of its grouping a line of a note belongs to, by the last heading before it: what
// the grouping includes ("…включает:", "…также включает:"), what it leaves to other codes ("…не
// включает:"), or neither (the text before any such heading).
enum class NoteScope : unsigned char { Other, Includes, Excludes };

// One line of a note, as the note lays itself out.
struct NoteLine {
    enum class Kind : unsigned char {
        Heading, // a line that opens a list: "Эта группировка не включает:"
        Item, // a list item: "- производство вина, см. 11.02"; `text` is without the dash
        Text // any other line
    };
    Kind kind = Kind::Text;
    NoteScope scope = NoteScope::Other;
    bool startsParagraph = false;              // the note's first line, or one after an empty line
    std::string_view text;                     // Windows-1251, never empty
    std::span<const NoteReference> references; // in the order they stand
};

// The explanatory note of one code or section, as the notes' file gives it. Texts are
// Windows-1251, as in the table.
class Note {
public:
    std::string_view code() const { return m_code; } // "01.11", or a section's letter "A"
    // The note whole, its lines joined by '\n' and its paragraphs by an empty line between them.
    std::string_view text() const { return m_text; }
    // The lines of text(), empty lines left out.
    std::span<const NoteLine> lines() const { return m_lines; }

    // The copy the text comes from stops inside this note: it is incomplete, and its text ends
    // with " …" where it stops.
    bool isCut() const;
    // The copy stopped inside this note, and its end is taken from an older copy (2017–2018).
    bool hasOlderTail() const;
    // An item the copy lost is put back from the older copy and the current official text.
    bool isRestored() const;
    // Spaces or line breaks of the copy were mended (never a word or a letter).
    bool isMended() const;
    // The note opens with no usual heading and was not checked against the official text.
    bool isUnchecked() const;

private:
    friend class EditionNotes;
    std::string_view m_code, m_text;
    unsigned char m_flags = 0;
    std::span<const NoteLine> m_lines;
};

// The explanatory notes an edition carries: for OK 029-2014 those of a copy of the official text
// of about early 2022 (Edition::notes()); OK 029-2001 carries none. A code or section without a
// note has none in that copy: codes added later never have one, and none is ever borrowed from a
// parent or a similar code. Nothing of the notes' text is read before the first find() or
// notes(); then all are read at once, safely from any thread.
class EditionNotes {
public:
    // The note of `code` (a code as the edition writes it, or a section's letter), or nullptr;
    // any bytes, never fails.
    const Note *find(std::string_view code) const;
    // Every note, in the edition's order (a section's before its codes).
    std::span<const Note> notes() const;

    // What every place that shows a note tells its reader, in UTF-8: the source and its release,
    // and that codes added later have none ("Пояснения по копии текста ОК 029-2014, ред. 2022 г.;
    // у кодов, введённых позже, пояснений нет."); for a note with an older tail, what is older.
    std::string sourceLine(const Note &note) const;
    // The same without a note's own part, where no note is shown, or several are.
    std::string_view sourceLine() const { return m_sourceLine; }
    // A note's own part of sourceLine(note), for one with an older tail, in UTF-8: "Окончание
    // этого пояснения — по копии 2017–2018 гг."
    static std::string_view olderTailLine();
    // A cut note's last words, in UTF-8: "Пояснение неполное: в копии текст обрывается."
    static std::string_view cutLine();
    // What a place that shows no note says for it, in UTF-8: "нет пояснения".
    static std::string_view noNoteText();

    EditionNotes(const EditionNotes &) = delete;
    EditionNotes &operator=(const EditionNotes &) = delete;
    ~EditionNotes();

private:
    friend class Edition;
    struct Parsed;
    // The notes the build carries for `edition`, read against its codes at the first find() or
    // notes(); what Edition::notes() gives.
    EditionNotes(const Edition &edition, const detail::BuiltInNotes &data);
    const Parsed &parsed() const;

    const Edition &m_edition;
    const detail::BuiltInNotes &m_data;
    std::string m_sourceLine;
    mutable std::once_flag m_parsedOnce;
    mutable std::unique_ptr<const Parsed> m_parsed;
};

} // namespace okved

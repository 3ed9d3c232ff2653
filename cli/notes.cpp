// SPDX-License-Identifier: MIT
#include "cli/notes.h"

#include "cli/io.h"
#include "cli/records.h"
#include "core/edition.h"
#include "core/encoding.h"
#include "core/notes.h"
#include "core/table.h"

#include <iostream>

namespace okved::cli {
namespace {

// The text's own words; the source is UTF-8, as the output is.
constexpr std::string_view kIndent = "    ";
constexpr std::string_view kItem = "- ";
constexpr std::string_view kNoSuchCode = " — нет такого кода в ";

// A note as one TSV field: a line break written as \n, a backslash as \\ (the notes hold no tab
// and no other control character).
void appendTsvNote(std::string_view cp1251, std::string &out)
{
    // Escaping byte by byte after the conversion cannot split a character: in UTF-8 every byte of
    // a non-ASCII character is 0x80 or above, so none is taken for a line break, a backslash or a
    // control character.
    const std::string utf8 = cp1251ToUtf8(cp1251);
    for (const char c : utf8) {
        if (c == '\n')
            out.append("\\n");
        else if (c == '\\')
            out.append("\\\\");
        else if (static_cast<unsigned char>(c) < 0x20)
            out.push_back(' ');
        else
            out.push_back(c);
    }
}

} // namespace

NotesDecoder::NotesDecoder(const Edition &edition, Format format, StandardOutput &out)
    : m_edition(edition), m_notes(edition.notes()), m_format(format), m_out(out),
      m_input(*this, false), m_code(kCodeFieldWidth - 1)
{
    // Text with notes gets no message here, because writeRecordStart() puts the source line above
    // the first record on standard output. A null m_notes is kept and tested again later, so the
    // names still get printed.
    if (!m_notes) {
        std::cerr << "okved: " << cp1251ToUtf8(edition.fullTitle())
                  << " has no explanatory notes here; only the codes and names are printed\n";
    } else if (m_format != Format::Text) {
        std::cerr << "okved: " << m_notes->sourceLine() << '\n';
    }
}

void NotesDecoder::codePart(std::string_view part)
{
    // For an over-long code codeEnd() writes neither a start nor the typed text, so it relies on
    // add() having sent both, the start through this callback.
    m_code.add(part, m_out, [this] { writeRecordStart(); });
}

void NotesDecoder::codeEnd()
{
    if (m_code.tooLong()) {
        writeMissEnd();
        m_code.clear();
        return;
    }
    // The start comes before the code because in JSON it opens the string the code is written
    // into.
    writeRecordStart();
    m_out.write(m_code.code());
    if (const std::optional<std::size_t> line = m_edition.lineOfCode(m_code.code())) {
        m_anyMatched = true;
        writeMatch(m_edition.table().record(*line));
    } else {
        writeMissEnd();
    }
    m_code.clear();
}

void NotesDecoder::writeRecordStart()
{
    // Leaves the "typed" string open; writeMissEnd() or writeMatch() closes it with the quote
    // their JSON text begins with. TSV needs no start.
    if (m_format == Format::Json) {
        m_out.write("{\"typed\":\"");
    } else if (m_format == Format::Text && m_notes && !m_headingWritten) {
        m_out.write(m_notes->sourceLine());
        m_out.put('\n');
        m_headingWritten = true;
    }
}

void NotesDecoder::writeMissEnd()
{
    // Each case finishes a record whose typed code is already out: in TSV a missed 99.99 is
    // followed by two tabs and a line feed, so the row still has three fields.
    switch (m_format) {
    case Format::Text:
        m_out.write(kNoSuchCode);
        m_out.writeUtf8(m_edition.fullTitle());
        m_out.put('\n');
        return;
    case Format::Tsv: m_out.write("\t\t\n"); return;
    case Format::Json: m_out.write("\",\"code\":null,\"name\":null,\"note\":null}\n"); return;
    }
}

void NotesDecoder::writeMatch(const Record &record)
{
    const std::string_view name = record.name;
    const Note *note = record.note();
    m_record.clear();
    switch (m_format) {
    case Format::Text:
        m_record.push_back(' ');
        appendUtf8(name, m_record);
        m_record.push_back('\n');
        // The name must go out now, since writeNoteAsText() clears and refills the same m_record.
        m_out.write(m_record);
        if (m_notes)
            writeNoteAsText(note);
        return;
    case Format::Tsv:
        m_record.push_back('\t');
        appendTsvField(name, m_record);
        m_record.push_back('\t');
        if (note)
            appendTsvNote(note->text(), m_record);
        m_record.push_back('\n');
        break;
    case Format::Json:
        m_record.append("\",");
        appendJsonField("code", m_code.code(), m_record);
        m_record.push_back(',');
        appendJsonField("name", name, m_record);
        m_record.push_back(',');
        if (note)
            appendJsonField("note", note->text(), m_record);
        else
            m_record.append("\"note\":null");
        m_record.append("}\n");
        break;
    }
    m_out.write(m_record);
    // Text has returned by now, so only TSV and JSON get here. Flushing first puts the record out
    // before the remark about it on standard error.
    if (note && (note->isCut() || note->hasOlderTail())) {
        m_out.flush();
        std::cerr << "okved: " << cp1251ToUtf8(m_code.code()) << ": "
                  << (note->isCut() ? EditionNotes::cutLine() : EditionNotes::olderTailLine())
                  << '\n';
    }
}

void NotesDecoder::writeNoteAsText(const Note *note)
{
    m_record.clear();
    if (!note) {
        m_record.append(kIndent).append(EditionNotes::noNoteText()).push_back('\n');
        m_out.write(m_record);
        return;
    }
    for (const NoteLine &line : note->lines()) {
        m_record.append(kIndent);
        if (line.kind == NoteLine::Kind::Item)
            m_record.append(kItem);
        appendUtf8(line.text, m_record);
        m_record.push_back('\n');
    }
    // The two tests are independent, so a note that is both cut and followed by an older tail ends
    // with both lines.
    if (note->isCut())
        m_record.append(kIndent).append(EditionNotes::cutLine()).push_back('\n');
    if (note->hasOlderTail())
        m_record.append(kIndent).append(EditionNotes::olderTailLine()).push_back('\n');
    m_out.write(m_record);
}

} // namespace okved::cli

// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include "cli/io.h"
#include "cli/records.h"
#include "core/table.h"

#include <algorithm>
#include <cstring>

namespace okved::cli {

BatchDecoder::BatchDecoder(const BatchAnswers &answers, bool perLine, StandardOutput &out)
    : m_answers(answers), m_format(answers.format()), m_perLine(perLine), m_out(out),
      m_input(*this, perLine), m_code(new char[answers.index().longestCode()])
{
}

void BatchDecoder::finish()
{
    m_input.finish();
    // Blank input gets no answer at all, as the program's code box refuses it.
    if (!m_perLine && m_format == Format::Text && m_input.anyTyped())
        m_out.put('\n');
}

void BatchDecoder::lineEnd()
{
    if (m_format == Format::Text)
        m_out.put('\n');
    m_joiner = MatchJoiner();
}

void BatchDecoder::codePart(std::string_view part)
{
    // Code characters need no escaping in either kind of record, so the typed code goes out as it
    // comes, however long; only a code the table could hold is kept for the lookup.
    if (m_format != Format::Text) {
        if (!m_codeStarted)
            writeRecordStart();
        m_out.write(part);
    }
    m_codeStarted = true;
    if (m_codeTooLong)
        return;
    if (m_codeSize + part.size() > m_answers.index().longestCode()) {
        m_codeTooLong = true;
    } else {
        std::memcpy(m_code.get() + m_codeSize, part.data(), part.size());
        m_codeSize += part.size();
    }
}

void BatchDecoder::codeEnd()
{
    const std::size_t number = m_codeTooLong ? BatchAnswers::kNoLine
                                             : m_answers.index().firstLineNumberHolding(
                                                   std::string_view(m_code.get(), m_codeSize));
    m_anyMatched = m_anyMatched || number != BatchAnswers::kNoLine;
    if (m_format != Format::Text) {
        m_out.write(m_answers.recordEnd(number));
    } else if (m_joiner.cutMade() && number != BatchAnswers::kNoLine) {
        m_out.write(m_answers.joined(number)); // what the joiner would write, in one piece
    } else if (number != BatchAnswers::kNoLine) {
        m_joiner.add(m_answers.table().line(number), [this, number](std::string_view piece) {
            m_out.write(m_answers.utf8(number, piece));
        });
    }
    m_codeSize = 0;
    m_codeTooLong = false;
    m_codeStarted = false;
}

void BatchDecoder::writeRecordStart()
{
    const std::size_t line = m_input.lineNumber();
    if (m_recordStartLine != line) {
        m_recordStartLine = line;
        m_recordStart.clear();
        appendRecordStart(m_format, m_perLine, line, m_recordStart);
    }
    m_out.write(m_recordStart);
}

} // namespace okved::cli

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

// Every call within inlined: the splitting and the answers become one loop, about a tenth fewer
// instructions a code than with codePart and codeEnd called.
[[gnu::flatten]] void BatchDecoder::feed(std::string_view cp1251)
{
    m_input.feed(cp1251);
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
    // comes, however long; only a code the table could hold is kept for the lookup, packed as it
    // comes for the short ones.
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
        return;
    }
    // In a local word: a member would be stored again after every byte the copy writes.
    std::uint32_t packed = m_packedCode;
    char *code = m_code.get() + m_codeSize;
    for (const char c : part) {
        *code++ = c;
        packed = PackedCode::with(packed, c);
    }
    m_packedCode = packed;
    m_codeSize += part.size();
}

void BatchDecoder::codeEnd()
{
    // A short code's answer comes in its own slot; a longer one (rare: a run in a name) is found
    // through the index and the answers by line.
    std::size_t number = BatchAnswers::kNoLine;
    std::string_view answer;
    if (!m_codeTooLong && m_codeSize <= PackedCode::kSize) {
        if (const BatchAnswers::Answer *found = m_answers.find(m_packedCode)) {
            number = found->line;
            answer = m_answers.bytes(*found);
        }
    } else if (!m_codeTooLong) {
        const std::string_view code(m_code.get(), m_codeSize);
        number = m_answers.index().firstLineNumberHolding(code);
        if (number != BatchAnswers::kNoLine)
            answer =
                m_format == Format::Text ? m_answers.joined(number) : m_answers.recordEnd(number);
    }
    m_anyMatched = m_anyMatched || number != BatchAnswers::kNoLine;
    if (m_format != Format::Text) {
        m_out.write(number == BatchAnswers::kNoLine ? m_answers.recordEnd(number) : answer);
    } else if (m_joiner.cutMade() && number != BatchAnswers::kNoLine) {
        m_out.write(answer); // what the joiner would write, in one piece
    } else if (number != BatchAnswers::kNoLine) {
        m_joiner.add(m_answers.table().line(number), [this, number](std::string_view piece) {
            m_out.write(m_answers.utf8(number, piece));
        });
    }
    m_codeSize = 0;
    m_packedCode = 0;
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

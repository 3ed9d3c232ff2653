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
      m_code(new char[answers.index().longestCode()])
{
}

void BatchDecoder::feed(std::string_view cp1251)
{
    if (!m_anyTyped)
        m_anyTyped = std::any_of(cp1251.begin(), cp1251.end(),
                                 [](char c) { return static_cast<unsigned char>(c) > 32; });
    if (!m_perLine) {
        feedLinePart(cp1251);
        return;
    }
    while (!cp1251.empty()) {
        m_lineOpen = true;
        const std::size_t end = cp1251.find('\n');
        feedLinePart(cp1251.substr(0, end));
        if (end == std::string_view::npos)
            break;
        endLine();
        cp1251.remove_prefix(end + 1);
    }
}

void BatchDecoder::finish()
{
    if (m_perLine) {
        if (m_lineOpen)
            endLine();
        return;
    }
    Sink sink{*this};
    m_splitter.finish(sink);
    // Blank input gets no answer at all, as the program's code box refuses it.
    if (m_format == Format::Text && m_anyTyped)
        m_out.put('\n');
}

void BatchDecoder::feedLinePart(std::string_view cp1251)
{
    Sink sink{*this};
    m_splitter.feed(cp1251, sink);
}

void BatchDecoder::endLine()
{
    Sink sink{*this};
    m_splitter.finish(sink);
    if (m_format == Format::Text)
        m_out.put('\n');
    m_joiner = MatchJoiner();
    ++m_lineNumber;
    m_lineOpen = false;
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
    if (m_recordStartLine != m_lineNumber) {
        m_recordStartLine = m_lineNumber;
        m_recordStart.clear();
        if (m_format == Format::Tsv) {
            if (m_perLine)
                m_recordStart.append(std::to_string(m_lineNumber)).push_back('\t');
        } else if (m_format == Format::Json) {
            m_recordStart.push_back('{');
            if (m_perLine)
                m_recordStart.append("\"line\":")
                    .append(std::to_string(m_lineNumber))
                    .push_back(',');
            m_recordStart.append("\"typed\":\"");
        }
    }
    m_out.write(m_recordStart);
}

} // namespace okved::cli

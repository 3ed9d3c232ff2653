// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include "cli/io.h"
#include "cli/records.h"
#include "core/codeindex.h"
#include "core/encoding.h"
#include "core/table.h"

#include <algorithm>

namespace okved::cli {

BatchDecoder::BatchDecoder(const CodeIndex &index, Format format, bool perLine, StandardOutput &out)
    : m_index(index), m_format(format), m_perLine(perLine), m_out(out)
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
    if (!m_codeStarted) {
        m_codeStarted = true;
        writeRecordStart();
    }
    // Code characters need no escaping in either kind of record, so the typed code goes out as it
    // comes, however long; only a code the table could hold is kept for the lookup.
    if (m_format != Format::Text)
        m_out.write(part);
    if (m_codeTooLong)
        return;
    if (m_code.size() + part.size() > m_index.longestCode()) {
        m_codeTooLong = true;
        m_code.clear();
    } else {
        m_code.append(part);
    }
}

void BatchDecoder::codeEnd()
{
    const std::string_view line = m_codeTooLong ? std::string_view() : m_index.firstLineHolding(m_code);
    m_anyMatched = m_anyMatched || !line.empty();
    if (m_format == Format::Text) {
        if (!line.empty())
            m_joiner.add(line, [this](std::string_view piece) { m_out.writeUtf8(piece); });
    } else {
        writeRecordEnd(line);
    }
    m_code.clear();
    m_codeTooLong = false;
    m_codeStarted = false;
}

void BatchDecoder::writeRecordStart()
{
    m_record.clear();
    if (m_format == Format::Tsv) {
        if (m_perLine)
            m_record.append(std::to_string(m_lineNumber)).push_back('\t');
    } else if (m_format == Format::Json) {
        m_record.push_back('{');
        if (m_perLine)
            m_record.append("\"line\":").append(std::to_string(m_lineNumber)).push_back(',');
        m_record.append("\"typed\":\"");
    }
    m_out.write(m_record);
}

void BatchDecoder::writeRecordEnd(std::string_view line)
{
    m_record.clear();
    if (m_format == Format::Tsv) {
        m_record.push_back('\t');
        if (!line.empty()) {
            appendTsvField(codeOf(line), m_record);
            m_record.push_back('\t');
            appendTsvField(nameOf(line), m_record);
        } else {
            m_record.push_back('\t');
        }
    } else {
        m_record.append("\",\"match\":");
        if (!line.empty()) {
            const auto appendField = [this](std::string_view cp1251) {
                m_utf8.clear();
                appendUtf8(cp1251, m_utf8);
                appendJsonString(m_utf8, m_record);
            };
            m_record.append("{\"code\":");
            appendField(codeOf(line));
            m_record.append(",\"name\":");
            appendField(nameOf(line));
            m_record.push_back('}');
        } else {
            m_record.append("null");
        }
        m_record.push_back('}');
    }
    m_record.push_back('\n');
    m_out.write(m_record);
}

} // namespace okved::cli

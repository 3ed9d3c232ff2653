// SPDX-License-Identifier: MIT
#include "cli/answers.h"

#include "cli/records.h"
#include "core/encoding.h"
#include "core/table.h"

namespace okved::cli {
namespace {

std::uint32_t offset(const std::string &text)
{
    return static_cast<std::uint32_t>(text.size());
}

} // namespace

BatchAnswers::BatchAnswers(const ClassifierTable &table, Format format)
    : m_index(table), m_format(format)
{
    for (std::size_t number = 0; number < table.count(); ++number) {
        if (format == Format::Text)
            addText(number);
        else
            addRecordEnd(number);
    }
    if (format == Format::Text) {
        m_textStarts.push_back(offset(m_text));
    } else {
        addRecordEnd(kNoLine);
        m_recordStarts.push_back(offset(m_records));
    }
    const std::vector<std::uint32_t> &starts =
        format == Format::Text ? m_textStarts : m_recordStarts;
    m_answers = PackedCodeTable<Answer>(m_index.shortKeyCount());
    m_index.forEachShortKey([&](std::uint32_t key, std::uint32_t line) {
        m_answers.add(key, Answer{line, starts[line], starts[line + 1] - starts[line]});
    });
}

void BatchAnswers::addText(std::size_t number)
{
    const std::string_view line = table().line(number);
    m_textStarts.push_back(offset(m_text));
    m_text.append(kSeparator);
    const std::string_view codeField = line.substr(0, MatchJoiner::kCodeFieldWidth);
    appendUtf8(codeField, m_text);
    m_textCuts.push_back(
        {line.data() + line.size(), static_cast<std::uint32_t>(line.size()), offset(m_text)});
    appendUtf8(line.substr(codeField.size()), m_text);
}

void BatchAnswers::addRecordEnd(std::size_t number)
{
    m_recordStarts.push_back(offset(m_records));
    if (m_format == Format::Tsv) {
        m_records.push_back('\t');
        if (number != kNoLine) {
            const std::string_view line = table().line(number);
            appendTsvField(codeOf(line), m_records);
            m_records.push_back('\t');
            appendTsvField(nameOf(line), m_records);
        } else {
            m_records.push_back('\t');
        }
    } else {
        m_records.append("\",\"match\":");
        if (number != kNoLine) {
            const std::string_view line = table().line(number);
            m_records.append("{\"code\":");
            appendJsonString(cp1251ToUtf8(codeOf(line)), m_records);
            m_records.append(",\"name\":");
            appendJsonString(cp1251ToUtf8(nameOf(line)), m_records);
            m_records.push_back('}');
        } else {
            m_records.append("null");
        }
        m_records.push_back('}');
    }
    m_records.push_back('\n');
}

std::string_view BatchAnswers::utf8Cut(std::size_t number, std::size_t cut) const
{
    const std::string_view cutOff = table().line(number).substr(0, cut);
    const std::size_t start = m_textStarts[number] + kSeparator.size();
    return bytes(m_text, start + cp1251ToUtf8(cutOff).size(), m_textStarts[number + 1]);
}

} // namespace okved::cli

// SPDX-License-Identifier: MIT
#include "cli/answers.h"

#include "cli/records.h"
#include "core/encoding.h"
#include "core/table.h"

#include <limits>
#include <stdexcept>

namespace okved::cli {

BatchAnswers::BatchAnswers(const ClassifierTable &table, Format format)
    : m_index(table), m_format(format)
{
    for (std::size_t number = 0; number < table.count(); ++number) {
        if (format == Format::Text)
            addText(number);
        else
            add(number, recordEnd(number), 0);
    }
    if (format != Format::Text)
        m_miss = recordEnd(kNoLine);
    m_starts = PackedCodeTable<std::uint32_t>(m_index.shortKeyCount());
    m_index.forEachShortKey(
        [&](std::uint32_t key, std::uint32_t line) { m_starts.add(key, m_lineStarts[line]); });
}

void BatchAnswers::add(std::size_t number, std::string_view bytes, std::size_t nameStart)
{
    constexpr std::size_t kMost = std::numeric_limits<std::uint32_t>::max();
    if (bytes.size() > kMost - kHeaderSize - m_store.size())
        throw std::length_error("BatchAnswers: the answers outgrow their 32-bit offsets");
    m_lineStarts.push_back(static_cast<std::uint32_t>(m_store.size()));
    const auto size = static_cast<std::uint32_t>(bytes.size());
    const auto line = static_cast<std::uint32_t>(number);
    char header[kHeaderSize];
    std::memcpy(header, &size, sizeof size);
    std::memcpy(header + sizeof size, &line, sizeof line);
    header[2 * sizeof size] = static_cast<char>(nameStart);
    m_store.append(header, kHeaderSize).append(bytes);
}

void BatchAnswers::addText(std::size_t number)
{
    const std::string_view line = table().line(number);
    std::string text(kSeparator);
    const std::string_view codeField = line.substr(0, MatchJoiner::kCodeFieldWidth);
    appendUtf8(codeField, text);
    // A line shorter than the code field leaves the rest of the cut to the matches after it.
    const std::size_t nameStart = line.size() >= MatchJoiner::kCodeFieldWidth ? text.size() : 0;
    appendUtf8(line.substr(codeField.size()), text);
    add(number, text, nameStart);
    m_textEnds.push_back({line.data() + line.size(), line.size()});
}

std::string BatchAnswers::recordEnd(std::size_t number) const
{
    std::string record;
    if (m_format == Format::Tsv) {
        record.push_back('\t');
        if (number != kNoLine) {
            const std::string_view line = table().line(number);
            appendTsvField(codeOf(line), record);
            record.push_back('\t');
            appendTsvField(nameOf(line), record);
        } else {
            record.push_back('\t');
        }
    } else {
        record.append("\",\"match\":");
        if (number != kNoLine) {
            const std::string_view line = table().line(number);
            record.append("{\"code\":");
            appendJsonString(cp1251ToUtf8(codeOf(line)), record);
            record.append(",\"name\":");
            appendJsonString(cp1251ToUtf8(nameOf(line)), record);
            record.push_back('}');
        } else {
            record.append("null");
        }
        record.push_back('}');
    }
    record.push_back('\n');
    return record;
}

std::string_view BatchAnswers::utf8(std::size_t number, std::string_view piece) const
{
    const TextEnd &line = m_textEnds[number];
    // Pointers into different texts may only be compared for equality: a piece of the line ends
    // where the line does.
    if (piece.data() + piece.size() != line.end)
        return piece;
    const Answer answer = answerAt(m_lineStarts[number]);
    if (piece.size() == line.size)
        return answer.bytes.substr(kSeparator.size());
    if (piece.size() + MatchJoiner::kCodeFieldWidth == line.size)
        return answer.bytes.substr(answer.nameStart);
    const std::string_view cutOff = table().line(number).substr(0, line.size - piece.size());
    return answer.bytes.substr(kSeparator.size() + cp1251ToUtf8(cutOff).size());
}

} // namespace okved::cli

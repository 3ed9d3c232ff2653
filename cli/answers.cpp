// SPDX-License-Identifier: MIT
#include "cli/answers.h"

#include "cli/records.h"
#include "core/encoding.h"
#include "core/table.h"


namespace okved::cli {
namespace {

// What a JSON record says after the typed code.
constexpr std::string_view kJsonMatch = "\",\"match\":";

} // namespace

BatchAnswers::BatchAnswers(const ClassifierTable &table) : m_index(table)
{
    const auto offset = [](const std::string &text) { return static_cast<std::uint32_t>(text.size()); };
    std::string utf8;
    for (const std::string_view line : table.lines()) {
        TextAnswer answer;
        answer.joined = offset(m_text);
        m_text.append(kSeparator);
        const std::string_view codeField = line.substr(0, MatchJoiner::kCodeFieldWidth);
        appendUtf8(codeField, m_text);
        answer.name = offset(m_text);
        appendUtf8(line.substr(codeField.size()), m_text);
        answer.end = offset(m_text);
        answer.lineSize = static_cast<std::uint32_t>(line.size());
        answer.lineEnd = line.data() + line.size();
        m_textAnswers.push_back(answer);

        m_tsv.starts.push_back(offset(m_tsv.bytes));
        m_tsv.bytes.push_back('\t');
        appendTsvField(codeOf(line), m_tsv.bytes);
        m_tsv.bytes.push_back('\t');
        appendTsvField(nameOf(line), m_tsv.bytes);
        m_tsv.bytes.push_back('\n');

        m_json.starts.push_back(offset(m_json.bytes));
        m_json.bytes.append(kJsonMatch).append("{\"code\":");
        utf8 = cp1251ToUtf8(codeOf(line));
        appendJsonString(utf8, m_json.bytes);
        m_json.bytes.append(",\"name\":");
        utf8 = cp1251ToUtf8(nameOf(line));
        appendJsonString(utf8, m_json.bytes);
        m_json.bytes.append("}}\n");
    }
    m_tsv.starts.push_back(offset(m_tsv.bytes));
    m_tsv.bytes.append("\t\t\n");
    m_tsv.starts.push_back(offset(m_tsv.bytes));
    m_json.starts.push_back(offset(m_json.bytes));
    m_json.bytes.append(kJsonMatch).append("null}\n");
    m_json.starts.push_back(offset(m_json.bytes));
}

std::string_view BatchAnswers::utf8Cut(std::size_t number, std::size_t cut) const
{
    const TextAnswer &answer = m_textAnswers[number];
    const std::string_view cutOff = table().line(number).substr(0, cut);
    return bytes(m_text, answer.joined + kSeparator.size() + cp1251ToUtf8(cutOff).size(), answer.end);
}

} // namespace okved::cli

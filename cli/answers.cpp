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
    std::string utf8;
    m_answers.reserve(table.count() + 1);
    for (const std::string_view line : table.lines()) {
        Answer answer;
        m_bytes.append(kSeparator);
        answer.text = m_bytes.size();
        const std::string_view codeField = line.substr(0, MatchJoiner::kCodeFieldWidth);
        appendUtf8(codeField, m_bytes);
        answer.name = m_bytes.size();
        appendUtf8(line.substr(codeField.size()), m_bytes);
        m_lineEnds.push_back(line.data() + line.size());
        m_lineSizes.push_back(line.size());

        answer.tsv = m_bytes.size();
        m_bytes.push_back('\t');
        appendTsvField(codeOf(line), m_bytes);
        m_bytes.push_back('\t');
        appendTsvField(nameOf(line), m_bytes);
        m_bytes.push_back('\n');

        answer.json = m_bytes.size();
        m_bytes.append(kJsonMatch).append("{\"code\":");
        utf8 = cp1251ToUtf8(codeOf(line));
        appendJsonString(utf8, m_bytes);
        m_bytes.append(",\"name\":");
        utf8 = cp1251ToUtf8(nameOf(line));
        appendJsonString(utf8, m_bytes);
        m_bytes.append("}}\n");

        answer.end = m_bytes.size();
        m_answers.push_back(answer);
    }
    Answer miss;
    miss.text = miss.name = miss.tsv = m_bytes.size();
    m_bytes.append("\t\t\n");
    miss.json = m_bytes.size();
    m_bytes.append(kJsonMatch).append("null}\n");
    miss.end = m_bytes.size();
    m_answers.push_back(miss);
}

std::string_view BatchAnswers::utf8Cut(std::size_t number, std::size_t cut) const
{
    const Answer &answer = m_answers[number];
    const std::string_view cutOff = table().line(number).substr(0, cut);
    return bytes(answer.text + cp1251ToUtf8(cutOff).size(), answer.tsv);
}

std::string_view BatchAnswers::recordEnd(Format format, std::size_t number) const
{
    const Answer &answer = m_answers[number == kNoLine ? m_answers.size() - 1 : number];
    return format == Format::Tsv ? bytes(answer.tsv, answer.json) : bytes(answer.json, answer.end);
}

} // namespace okved::cli

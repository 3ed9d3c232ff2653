// SPDX-License-Identifier: MIT
#include "cli/bridge.h"

#include "cli/io.h"
#include "cli/records.h"
#include "core/codeindex.h"
#include "core/edition.h"
#include "core/encoding.h"
#include "core/table.h"
#include "core/transitionkey.h"

#include <algorithm>

namespace okved::cli {
namespace {

// The text's own words; the source is UTF-8, as the output is.
constexpr std::string_view kHeading = "Переходный ключ: ";
constexpr std::string_view kTowards = " → ";
constexpr std::string_view kCounterpart = "    → ";
constexpr std::string_view kNothingInKey =
    "    → переходный ключ этому коду соответствий не даёт\n";
constexpr std::string_view kNoSuchCode = " — нет такого кода в ";
constexpr std::string_view kAlso = "дополнительное соответствие";
constexpr std::string_view kWithdrawn = "исключён из редакции";

// Codes are a few bytes long: a loop compares them sooner than a call to memcmp would.
bool sameShortText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

std::string_view kindName(KeyKind kind)
{
    switch (kind) {
    case KeyKind::Main: return "main";
    case KeyKind::Also: return "also";
    case KeyKind::None: break;
    }
    return "none";
}

// The parts of the records after the code, as the class comment lays them out.
std::string textAnswer(std::string_view name, const std::vector<Counterpart> &counterparts)
{
    std::string text(" ");
    appendUtf8(name, text);
    text.push_back('\n');
    if (counterparts.empty())
        text.append(kNothingInKey);
    for (const Counterpart &counterpart : counterparts) {
        text.append(kCounterpart).append(counterpart.code).push_back(' ');
        appendUtf8(counterpart.name, text);
        const bool also = counterpart.kind == KeyKind::Also;
        if (also || counterpart.withdrawn) {
            text.append(" (").append(also ? kAlso : kWithdrawn);
            if (also && counterpart.withdrawn)
                text.append("; ").append(kWithdrawn);
            text.push_back(')');
        }
        text.push_back('\n');
    }
    return text;
}

std::vector<std::string> tsvAnswer(std::string_view code, std::string_view name,
                                   const std::vector<Counterpart> &counterparts)
{
    std::string own("\t");
    appendTsvField(code, own);
    own.push_back('\t');
    appendTsvField(name, own);
    own.push_back('\t');
    std::vector<std::string> records;
    if (counterparts.empty())
        records.push_back(own + "none\t\t\t\n");
    for (const Counterpart &counterpart : counterparts) {
        std::string record = own;
        record.append(kindName(counterpart.kind)).push_back('\t');
        appendTsvField(counterpart.code, record);
        record.push_back('\t');
        appendTsvField(counterpart.name, record);
        record.append(counterpart.withdrawn ? "\twithdrawn\n" : "\t\n");
        records.push_back(std::move(record));
    }
    return records;
}

std::string jsonAnswer(std::string_view code, std::string_view name,
                       const std::vector<Counterpart> &counterparts)
{
    std::string json("\",\"match\":{");
    appendJsonField("code", code, json);
    json.push_back(',');
    appendJsonField("name", name, json);
    json.append("},\"counterparts\":[");
    for (const Counterpart &counterpart : counterparts) {
        if (&counterpart != &counterparts.front())
            json.push_back(',');
        json.push_back('{');
        appendJsonField("code", counterpart.code, json);
        json.push_back(',');
        appendJsonField("name", counterpart.name, json);
        json.append(",\"kind\":\"").append(kindName(counterpart.kind)).append("\",\"withdrawn\":");
        json.append(counterpart.withdrawn ? "true}" : "false}");
    }
    json.append("]}\n");
    return json;
}

std::string missAnswer(Format format, const Edition &edition)
{
    switch (format) {
    case Format::Text: return std::string(kNoSuchCode) + cp1251ToUtf8(edition.fullTitle()) + "\n";
    case Format::Tsv: return "\t\t\tnone\t\t\t\n";
    case Format::Json: break;
    }
    return "\",\"match\":null,\"counterparts\":[]}\n";
}

} // namespace

BridgeAnswers::BridgeAnswers(const Edition &edition, const TransitionKey &key, Format format,
                             bool perLine)
    : m_edition(edition), m_index(edition.codeIndex()), m_key(key), m_format(format),
      m_perLine(perLine), m_miss(missAnswer(format, edition)),
      m_heading(std::string(kHeading) + cp1251ToUtf8(edition.fullTitle()) + std::string(kTowards)
                + cp1251ToUtf8(edition.other().fullTitle()) + "\n")
{
    const ClassifierTable &table = edition.table();
    m_made.resize(table.count());
    for (const std::string_view line : table.lines()) {
        m_codes.push_back(codeOf(line));
        m_longestCode = std::max(m_longestCode, m_codes.back().size());
    }
}

const BridgeAnswers::Answer *BridgeAnswers::find(std::string_view code)
{
    // The batch index answers in a probe or two which line first holds the code; that is the
    // code's own line unless an earlier name holds it too, which the slower exact lookup settles.
    std::size_t line = m_index.firstLineNumberHolding(code);
    if (line == CodeIndex::kNoLine)
        return nullptr;
    if (!sameShortText(m_codes[line], code)) {
        const std::optional<std::size_t> own = m_edition.lineOfCode(code);
        if (!own)
            return nullptr;
        line = *own;
    }
    std::optional<Answer> &made = m_made[line];
    if (!made)
        made = make(code, nameOf(m_edition.table().line(line)));
    return &*made;
}

BridgeAnswers::Answer BridgeAnswers::make(std::string_view code, std::string_view name) const
{
    // The key's rows alone: a broad code's sub-codes and the names a search would find are not
    // the key's word on this code.
    std::vector<Counterpart> counterparts;
    for (const KeyRow *row : m_key.rowsNaming(m_edition, code)) {
        Counterpart counterpart = m_key.counterpartFrom(m_edition, *row);
        // The records have always named a withdrawn target by the withdrawn list's text.
        if (counterpart.name.empty())
            counterpart.name = counterpart.withdrawal;
        if (!counterpart.code.empty()) // not a row saying the key gives the code nothing
            counterparts.push_back(counterpart);
    }
    // An old code's rows come main first; a new code's come in the old codes' order.
    std::stable_partition(counterparts.begin(), counterparts.end(),
                          [](const Counterpart &given) { return given.kind == KeyKind::Main; });
    std::vector<std::string> tails;
    switch (m_format) {
    case Format::Text: tails = {textAnswer(name, counterparts)}; break;
    case Format::Tsv: tails = tsvAnswer(code, name, counterparts); break;
    case Format::Json: tails = {jsonAnswer(code, name, counterparts)}; break;
    }
    std::string start; // the records' common start, made part of them when there are no lines
    if (!m_perLine)
        appendRecordStart(m_format, false, 0, start);
    Answer answer;
    for (const std::string &tail : tails) {
        answer.bytes.append(start).append(code).append(tail);
        answer.ends.push_back(answer.bytes.size());
    }
    return answer;
}

BridgeDecoder::BridgeDecoder(BridgeAnswers &answers, StandardOutput &out)
    : m_answers(answers), m_out(out), m_input(*this, answers.perLine()),
      m_recordStart(answers.format(), answers.perLine())
{
}

void BridgeDecoder::codePart(std::string_view part)
{
    // Code characters need no escaping in any format, so a code too long to be one goes out as it
    // comes, however long.
    if (m_codeTooLong) {
        m_out.write(part);
        return;
    }
    if (m_code.size() + part.size() <= m_answers.longestCode()) {
        m_code.append(part);
        return;
    }
    m_codeTooLong = true;
    writeRecordStart();
    m_out.write(m_code);
    m_out.write(part);
    m_code.clear();
}

void BridgeDecoder::codeEnd()
{
    if (m_codeTooLong) {
        m_out.write(m_answers.miss());
        m_codeTooLong = false;
        return;
    }
    const BridgeAnswers::Answer *answer = m_answers.find(m_code);
    if (!answer) {
        writeRecordStart();
        m_out.write(m_code);
        m_out.write(m_answers.miss());
    } else if (!m_answers.perLine()) {
        m_anyMatched = true;
        writeHeadingOnce();
        m_out.write(answer->bytes);
    } else {
        m_anyMatched = true;
        std::size_t start = 0;
        for (const std::size_t end : answer->ends) {
            writeRecordStart();
            m_out.write(std::string_view(answer->bytes).substr(start, end - start));
            start = end;
        }
    }
    m_code.clear();
}

void BridgeDecoder::writeHeadingOnce()
{
    if (m_answers.format() == Format::Text && !m_headingWritten) {
        m_out.write(m_answers.heading());
        m_headingWritten = true;
    }
}

void BridgeDecoder::writeRecordStart()
{
    writeHeadingOnce();
    m_out.writeAhead<RecordStart::kRoom>(m_recordStart.of(m_input.lineNumber()));
}

} // namespace okved::cli

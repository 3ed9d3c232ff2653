// SPDX-License-Identifier: MIT
#include "cli/answers.h"

#include "cli/records.h"
#include "core/encoding.h"
#include "core/table.h"

#include <limits>
#include <stdexcept>

namespace okved::cli {

// The constructor writes one answer per table line into a single string, each opened by
// startAnswer and closed by endAnswer, then the record of a miss, which has no header. Short codes
// are entered in the slots last, because their places are read back from the finished answers.
// Line starts, and for text the line ends, are pushed in line order, so a line's number is also
// its index there. Later, utf8() turns the Windows-1251 end of a line into the matching end of its
// stored answer.
BatchAnswers::BatchAnswers(const ClassifierTable &table, Format format)
    : m_index(table), m_format(format)
{
    // Room for every answer at once: twice the table's bytes hold its UTF-8 form and more.
    std::size_t tableBytes = 0;
    for (const std::string_view line : table.lines())
        tableBytes += line.size() + kSeparator.size() + kHeaderSize;
    m_store.reserve(2 * tableBytes + kReadable);
    m_lineStarts.reserve(table.count());
    for (std::size_t number = 0; number < table.count(); ++number) {
        if (format == Format::Text)
            addText(number);
        else
            addRecordEnd(number);
    }
    m_missStart = m_store.size();
    if (format != Format::Text)
        appendRecordEnd(kNoLine, m_store);
    m_missSize = m_store.size() - m_missStart;
    // Padding after the last answer and the miss, so that kReadable bytes can be read from their
    // starts too. It follows the size taken above, which would otherwise count it.
    m_store.append(kReadable, '\0');

    std::vector<std::pair<std::uint64_t, AnswerSlots::Place>> places;
    places.reserve(m_index.shortKeyCount());
    m_index.forEachShortKey([&](std::uint32_t packed, std::uint32_t line) {
        const Answer answer = answerAt(m_lineStarts[line]);
        // The place points past the header, unlike m_lineStarts; find() steps back kHeaderSize to
        // reach it. Offsets, unlike pointers, stay valid if the store moves.
        const auto start = static_cast<std::uint32_t>(answer.bytes.data() - m_store.data());
        const auto size = static_cast<std::uint32_t>(answer.bytes.size());
        places.emplace_back(PackedCode::littleEndianBytes(packed), AnswerSlots::Place{start, size});
    });
    m_slots = AnswerSlots(places);
}

// Makes room for the header of the next line's answer, which is to follow it in the store.
std::size_t BatchAnswers::startAnswer()
{
    const std::size_t start = m_store.size();
    m_lineStarts.push_back(static_cast<std::uint32_t>(start));
    m_store.append(kHeaderSize, '\0');
    return start;
}

// Fills in the header of the answer that starts at `start` and ends the store.
void BatchAnswers::endAnswer(std::size_t start, std::size_t number, std::size_t nameStart)
{
    constexpr std::size_t kMost = std::numeric_limits<std::uint32_t>::max();
    // The padding is counted too, so every offset stored, even the early cast in startAnswer, is
    // known to fit once this passes.
    if (m_store.size() + kReadable > kMost)
        throw std::length_error("BatchAnswers: the answers outgrow their 32-bit offsets");
    const auto size = static_cast<std::uint32_t>(m_store.size() - start - kHeaderSize);
    const auto line = static_cast<std::uint32_t>(number);
    char *header = m_store.data() + start;
    // Copied bytewise because headers are nine bytes and answers vary in length, so a header may
    // start at an unaligned address.
    std::memcpy(header, &size, sizeof size);
    std::memcpy(header + sizeof size, &line, sizeof line);
    // One byte, so nameStart must not exceed 255.
    header[2 * sizeof size] = static_cast<char>(nameStart);
}

void BatchAnswers::addText(std::size_t number)
{
    const std::string_view line = table().line(number);
    const std::size_t start = startAnswer();
    m_store.append(kSeparator);
    const std::string_view codeField = line.substr(0, MatchJoiner::kCodeFieldWidth);
    appendUtf8(codeField, m_store);
    // A line shorter than the code field leaves the rest of the cut to the matches after it.
    const std::size_t nameStart =
        line.size() >= MatchJoiner::kCodeFieldWidth ? m_store.size() - start - kHeaderSize : 0;
    // Converted apart from the code field so that the name's start could be measured in UTF-8
    // bytes; for a short line this adds nothing.
    appendUtf8(line.substr(codeField.size()), m_store);
    endAnswer(start, number, nameStart);
    m_textEnds.push_back({line.data() + line.size(), line.size()});
}

void BatchAnswers::addRecordEnd(std::size_t number)
{
    const std::size_t start = startAnswer();
    appendRecordEnd(number, m_store);
    endAnswer(start, number, 0);
}

void BatchAnswers::appendRecordEnd(std::size_t number, std::string &record) const
{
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
        // The first quote closes the typed code's string, which the caller has left open.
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
}

std::string_view BatchAnswers::utf8(std::size_t number, std::string_view piece) const
{
    // Filled for Format::Text only, so utf8() must not be called for the record formats.
    const TextEnd &line = m_textEnds[number];
    // Pointers into different texts may only be compared for equality: a piece of the line ends
    // where the line does.
    if (piece.data() + piece.size() != line.end)
        return piece;
    const Answer answer = answerAt(m_lineStarts[number]);
    if (piece.size() == line.size)
        return answer.bytes.substr(kSeparator.size());
    if (piece.size() + MatchJoiner::kCodeFieldWidth == line.size)
        return answer.bytes.substr(answer.nameStart());
    // Any other cut is measured by converting what was removed: three Cyrillic letters are 3 bytes
    // in the table but 6 in UTF-8, so the piece starts at 2 + 6 = 8.
    const std::string_view cutOff = table().line(number).substr(0, line.size - piece.size());
    return answer.bytes.substr(kSeparator.size() + cp1251ToUtf8(cutOff).size());
}

} // namespace okved::cli

// SPDX-License-Identifier: MIT
#include "cli/answers.h"

#include "cli/records.h"
#include "core/encoding.h"
#include "core/table.h"

#include <limits>
#include <stdexcept>

namespace okved::cli {

// Converts the whole table up front into one UTF-8 buffer, so that a later lookup only slices it.
// Each line gets exactly one entry in m_places, pushed in line order, which is why a line number
// indexes that vector directly. Text stores the separator and the line; Tsv and Json store the
// tail of a record. The buffer grows only during construction, so views handed out afterwards are
// not moved by later appends.
BatchAnswers::BatchAnswers(const ClassifierTable &table, Format format)
    : m_index(table), m_format(format)
{
    m_places.reserve(table.count());
    for (std::size_t number = 0; number < table.count(); ++number) {
        if (format == Format::Text)
            addText(number);
        else
            addRecordEnd(number);
    }
    // In Text m_miss stays empty.
    if (format != Format::Text)
        appendRecordEnd(kNoLine, m_miss);
}

BatchAnswers::Place BatchAnswers::placeOf(std::size_t start, std::size_t end, std::size_t nameStart)
{
    // The start is covered too, being no greater than the end, and nameStart needs no check of its
    // own as it lies within the answer. An answer of 65535 bytes still fits, one of 65536 throws.
    if (end > std::numeric_limits<std::uint32_t>::max()
        || end - start > std::numeric_limits<std::uint16_t>::max())
        throw std::length_error("BatchAnswers: an answer outgrows its place");
    return Place{static_cast<std::uint32_t>(start), static_cast<std::uint16_t>(end - start),
                 static_cast<std::uint16_t>(nameStart)};
}

void BatchAnswers::addText(std::size_t number)
{
    const std::string_view line = table().line(number);
    const std::size_t start = m_store.size();
    m_store.append(kSeparator);
    const std::string_view codeField = line.substr(0, MatchJoiner::kCodeFieldWidth);
    // Converted apart from the rest of the line, so that the store's size in between gives the
    // name's offset in UTF-8 bytes.
    appendUtf8(codeField, m_store);
    // A line shorter than the code field leaves the rest of the cut to the matches after it.
    const std::size_t nameStart =
        line.size() >= MatchJoiner::kCodeFieldWidth ? m_store.size() - start : 0;
    appendUtf8(line.substr(codeField.size()), m_store);
    m_places.push_back(placeOf(start, m_store.size(), nameStart));
}

void BatchAnswers::addRecordEnd(std::size_t number)
{
    const std::size_t start = m_store.size();
    appendRecordEnd(number, m_store);
    m_places.push_back(placeOf(start, m_store.size(), 0));
}

void BatchAnswers::appendRecordEnd(std::size_t number, std::string &record) const
{
    if (m_format == Format::Tsv) {
        record.push_back('\t');
        if (number != kNoLine) {
            const Record &found = table().record(number);
            appendTsvField(found.code, record);
            record.push_back('\t');
            appendTsvField(found.name, record);
        } else {
            record.push_back('\t');
        }
    } else {
        // The leading quote closes the typed code's string, which the caller has opened; the last
        // brace below closes the record's object.
        record.append("\",\"match\":");
        if (number != kNoLine) {
            const Record &found = table().record(number);
            record.append("{\"code\":");
            appendJsonString(cp1251ToUtf8(found.code), record);
            record.append(",\"name\":");
            appendJsonString(cp1251ToUtf8(found.name), record);
            record.push_back('}');
        } else {
            record.append("null");
        }
        record.push_back('}');
    }
    record.push_back('\n');
}

// Valid for Text only, since the offsets count from a stored separator. The result views either
// the store or `piece` itself.
std::string_view BatchAnswers::utf8(std::size_t number, std::string_view piece) const
{
    const std::string_view line = table().line(number);
    // Pointers into different texts may only be compared for equality: a piece of the line ends
    // where the line does.
    if (piece.data() + piece.size() != line.data() + line.size())
        return piece;
    const Place &place = m_places[number];
    const std::string_view answer = std::string_view(m_store).substr(place.start, place.size);
    if (piece.size() == line.size())
        return answer.substr(kSeparator.size());
    if (piece.size() + MatchJoiner::kCodeFieldWidth == line.size())
        return answer.substr(place.nameStart);
    const std::string_view cutOff = line.substr(0, line.size() - piece.size());
    // Cut bytes are not stored bytes: three Cyrillic letters cut off are 3 bytes in Windows-1251
    // but 6 in UTF-8, so 2 + 6 = 8 are skipped.
    return answer.substr(kSeparator.size() + cp1251ToUtf8(cutOff).size());
}

} // namespace okved::cli

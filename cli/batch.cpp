// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include "cli/io.h"
#include "cli/records.h"
#include "core/table.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace okved::cli {

BatchDecoder::BatchDecoder(const BatchAnswers &answers, bool perLine, StandardOutput &out)
    : m_answers(answers), m_format(answers.format()), m_perLine(perLine), m_out(out),
      m_code(new char[answers.index().longestCode()]), m_recordStart(m_format, perLine)
{
}

// Splits as CodeSplitter does, every line on its own when per line: any byte but a dot or a digit
// ends a code, and a line break ends a line too.
void BatchDecoder::feed(std::string_view cp1251)
{
    if (cp1251.empty())
        return;
    if (!m_anyTyped)
        m_anyTyped = !trimmed(cp1251).empty();
    const char *at = cp1251.data();
    const char *const end = at + cp1251.size();
    if (m_codeStarted) {
        const char *const start = at;
        while (at < end && isCodeChar(*at))
            ++at;
        codePart(std::string_view(start, static_cast<std::size_t>(at - start)));
        if (at < end)
            codeEnd();
    }
    switch (m_format) {
    case Format::Text: decode<Format::Text>(at, end); break;
    case Format::Tsv: decode<Format::Tsv>(at, end); break;
    case Format::Json: decode<Format::Json>(at, end); break;
    }
    m_lineOpen = cp1251.back() != '\n';
}

// One loop for each format, so that what a code costs is only what its format writes.
template <Format kFormat> void BatchDecoder::decode(const char *at, const char *const end)
{
    const std::size_t longest = m_answers.index().longestCode();
    while (true) {
        while (at < end && !isCodeChar(*at)) {
            if (*at == '\n' && m_perLine)
                lineEnd();
            ++at;
        }
        if (at == end)
            break;
        const char *const start = at;
        // Most codes are read as one word: those of at most eight bytes that end in the piece.
        if (std::endian::native == std::endian::little && end - at > 8) {
            std::uint64_t eight;
            std::memcpy(&eight, at, sizeof eight);
            const std::size_t size = PackedCode::leadingCodeChars(eight);
            if (size < 8 || !isCodeChar(at[8])) {
                if constexpr (kFormat != Format::Text) {
                    writeRecordStart();
                    m_out.writeAhead<sizeof eight>(std::string_view(at, size));
                }
                // No code is empty, so the shift is at most 56.
                show<kFormat>(m_answers.find(eight & ~std::uint64_t{0} >> (64 - 8 * size)));
                at += size;
                continue;
            }
        }
        while (at < end && isCodeChar(*at))
            ++at;
        const std::string_view code(start, static_cast<std::size_t>(at - start));
        if (at == end) {
            codePart(code); // it may go on in the next piece
            break;
        }
        if constexpr (kFormat != Format::Text) {
            writeRecordStart();
            m_out.write(code);
        }
        show<kFormat>(find(code, code.size() > longest));
    }
}

void BatchDecoder::finish()
{
    if (m_codeStarted)
        codeEnd();
    if (m_perLine && m_lineOpen)
        lineEnd();
    // Blank input gets no answer at all, as the program's code box refuses it.
    if (!m_perLine && m_format == Format::Text && m_anyTyped)
        m_out.put('\n');
}

void BatchDecoder::lineEnd()
{
    if (m_format == Format::Text)
        m_out.put('\n');
    m_joiner = MatchJoiner();
    m_cutMade = false;
    ++m_lineNumber;
    m_lineOpen = false;
}

// A code cut between two pieces, gathered part by part.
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
        return;
    }
    std::copy(part.begin(), part.end(), m_code.get() + m_codeSize);
    m_codeSize += part.size();
}

void BatchDecoder::codeEnd()
{
    const BatchAnswers::Answer found =
        find(std::string_view(m_code.get(), m_codeSize), m_codeTooLong);
    switch (m_format) {
    case Format::Text: show<Format::Text>(found); break;
    case Format::Tsv: show<Format::Tsv>(found); break;
    case Format::Json: show<Format::Json>(found); break;
    }
    m_codeSize = 0;
    m_codeTooLong = false;
    m_codeStarted = false;
}

// The answer to one whole code; a code `tooLong` for any in the table needs no lookup.
BatchAnswers::Answer BatchDecoder::find(std::string_view code, bool tooLong) const
{
    if (tooLong)
        return {};
    return code.size() <= PackedCode::kSize ? m_answers.find(AnswerSlots::keyOf(code))
                                            : m_answers.find(code);
}

// Writes what the format shows of `found`.
template <Format kFormat> void BatchDecoder::show(const BatchAnswers::Answer &found)
{
    constexpr std::size_t kReadable = BatchAnswers::kReadable;
    m_anyMatched = m_anyMatched || found.matched();
    if constexpr (kFormat != Format::Text) {
        m_out.writeAhead<kReadable>(found.matched() ? found.bytes : m_answers.miss());
    } else if (!found.matched()) {
        return;
    } else if (m_cutMade) {
        m_out.writeAhead<kReadable>(found.bytes); // what the joiner would write, in one piece
    } else if (found.nameStart() != 0 && !m_joiner.anyMatched()) {
        m_out.writeAhead<kReadable>(found.bytes.substr(found.nameStart())); // the first match
        m_cutMade = true;
    } else {
        joinCutting(found.line());
    }
}

// A match while the code field's cut runs on past a line shorter than it.
void BatchDecoder::joinCutting(std::size_t line)
{
    m_joiner.add(m_answers.table().line(line), [this, line](std::string_view piece) {
        m_out.write(m_answers.utf8(line, piece));
    });
    m_cutMade = m_joiner.cutMade();
}

void BatchDecoder::writeRecordStart()
{
    m_out.writeAhead<RecordStart::kRoom>(m_recordStart.of(m_lineNumber));
}

} // namespace okved::cli

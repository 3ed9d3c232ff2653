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
      m_code(new char[answers.index().longestCode()])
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
    const std::size_t longest = m_answers.index().longestCode();
    while (true) {
        while (at < end && !isCodeChar(*at)) {
            if (*at == '\n' && m_perLine)
                lineEnd();
            ++at;
        }
        if (at == end)
            break;
        // The code is packed as it is scanned, for as long as it fits a word.
        const char *const start = at;
        std::uint32_t packed = 0;
        if (std::endian::native == std::endian::little && end - at >= 8) {
            std::uint64_t eight;
            std::memcpy(&eight, at, sizeof eight);
            const std::size_t size = PackedCode::leadingCodeChars(eight);
            packed = PackedCode::ofFirst(eight, size);
            at += size;
        } else {
            while (at < end && at - start < 8 && isCodeChar(*at))
                packed = PackedCode::with(packed, *at++);
        }
        while (at < end && isCodeChar(*at))
            ++at;
        const std::string_view code(start, static_cast<std::size_t>(at - start));
        if (at == end) {
            codePart(code); // it may go on in the next piece
            break;
        }
        if (m_format != Format::Text) {
            writeRecordStart();
            m_out.write(code);
        }
        answer(code, packed, code.size() > longest);
    }
    m_lineOpen = cp1251.back() != '\n';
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
    const std::string_view code(m_code.get(), m_codeSize);
    answer(code, PackedCode::of(code), m_codeTooLong);
    m_codeSize = 0;
    m_codeTooLong = false;
    m_codeStarted = false;
}

void BatchDecoder::answer(std::string_view code, std::uint32_t packed, bool tooLong)
{
    BatchAnswers::Answer found;
    if (!tooLong)
        found = code.size() <= PackedCode::kSize ? m_answers.find(packed) : m_answers.find(code);
    m_anyMatched = m_anyMatched || found.matched();
    if (m_format != Format::Text) {
        m_out.write(found.matched() ? found.bytes : m_answers.miss());
        return;
    }
    if (!found.matched())
        return;
    if (m_cutMade) {
        m_out.write(found.bytes); // what the joiner would write, in one piece
    } else if (found.nameStart != 0 && !m_joiner.anyMatched()) {
        m_out.write(found.bytes.substr(found.nameStart)); // the same for the first match
        m_cutMade = true;
    } else {
        joinCutting(found.line);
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
    const std::size_t line = m_lineNumber;
    if (m_recordStartLine != line) {
        m_recordStartLine = line;
        m_recordStart.clear();
        appendRecordStart(m_format, m_perLine, line, m_recordStart);
    }
    m_out.write(m_recordStart);
}

} // namespace okved::cli

// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include "cli/io.h"
#include "cli/records.h"
#include "core/table.h"
#include "core/transitionkey.h"

#include <algorithm>
#include <cstdint>

namespace okved::cli {

BatchDecoder::BatchDecoder(const BatchAnswers &answers, bool perLine, StandardOutput &out)
    : m_answers(answers), m_format(answers.format()), m_perLine(perLine), m_out(out),
      m_recordStart(m_format, perLine)
{
    m_code.reserve(answers.index().longestCode());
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
        // The code is packed as it is read; one longer than any packed one is looked up whole.
        const char *const start = at;
        std::uint32_t packed = 0;
        for (const char *const packEnd =
                 start + std::min<std::ptrdiff_t>(end - start, PackedCode::kSize);
             at < packEnd && isCodeChar(*at); ++at)
            packed = PackedCode::with(packed, *at);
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
        const bool isPacked = code.size() <= PackedCode::kSize;
        show<kFormat>(isPacked ? m_answers.find(packed) : find(code, code.size() > longest), code);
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
    if (m_code.size() + part.size() > m_answers.index().longestCode()) {
        m_codeTooLong = true;
        return;
    }
    m_code.append(part);
}

void BatchDecoder::codeEnd()
{
    const BatchAnswers::Answer found = find(m_code, m_codeTooLong);
    switch (m_format) {
    case Format::Text: show<Format::Text>(found, m_code); break;
    case Format::Tsv: show<Format::Tsv>(found, m_code); break;
    case Format::Json: show<Format::Json>(found, m_code); break;
    }
    m_code.clear();
    m_codeTooLong = false;
    m_codeStarted = false;
}

// The answer to one whole code; a code `tooLong` for any in the table needs no lookup.
BatchAnswers::Answer BatchDecoder::find(std::string_view code, bool tooLong) const
{
    return tooLong ? BatchAnswers::Answer{} : m_answers.find(code);
}

// Writes what the format shows of `found`, the answer to `code` (as much of it as was kept).
template <Format kFormat>
void BatchDecoder::show(const BatchAnswers::Answer &found, std::string_view code)
{
    if (!found.matched())
        noteMiss(code);
    m_anyMatched = m_anyMatched || found.matched();
    if constexpr (kFormat != Format::Text) {
        m_out.write(found.matched() ? found.bytes : m_answers.miss());
    } else if (!found.matched()) {
        return;
    } else if (m_cutMade) {
        m_out.write(found.bytes); // what the joiner would write, in one piece
    } else if (found.nameStart != 0 && !m_joiner.anyMatched()) {
        m_out.write(found.bytes.substr(found.nameStart)); // the first match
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
    m_out.write(m_recordStart.of(m_lineNumber));
}

// A code the edition lacks: kept when the key names it as withdrawn, for the note after the run.
void BatchDecoder::noteMiss(std::string_view code)
{
    if (code.empty())
        return;
    for (const TransitionKey *key : m_keys) {
        const WithdrawnCode *withdrawn = key->findWithdrawn(code);
        if (!withdrawn)
            continue;
        if (std::find(m_withdrawn.begin(), m_withdrawn.end(), withdrawn) == m_withdrawn.end())
            m_withdrawn.push_back(withdrawn);
        return;
    }
}

} // namespace okved::cli

// SPDX-License-Identifier: MIT
#pragma once

#include "cli/answers.h"
#include "cli/records.h"
#include "core/utils.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace okved {
class TransitionKey;
struct WithdrawnCode;
} // namespace okved

namespace okved::cli {

class StandardOutput;

// Decodes typed text (Windows-1251) that arrives in pieces of any size, writing what it finds as
// it goes: the whole input as one typed text, or every line of it on its own. It holds no more of
// the input than a code the table could match, so memory stays flat whatever comes in. What it
// writes for a match comes ready-made from the answers of the table it decodes with, in their
// format.
class BatchDecoder {
public:
    BatchDecoder(const BatchAnswers &answers, bool perLine, StandardOutput &out);

    // Splits as TypedInput does, but in one loop of its own: a code that lies whole in the piece
    // is answered straight from the piece's bytes; only one cut between two pieces is gathered
    // first.
    void feed(std::string_view cp1251);
    // Ends the input: writes what the last code and line still owe.
    void finish();

    // Whether the input so far held anything but spaces and control characters.
    bool anyTyped() const { return m_anyTyped; }
    bool anyMatched() const { return m_anyMatched; }

    // Where the edition decoded is the new side of `key`: the codes typed that the key names as
    // withdrawn from it, kept for a note (each once, in the order met). Each key watched adds its
    // withdrawn codes; the first that names a code gives its entry.
    void watchWithdrawn(const TransitionKey &key) { m_keys.push_back(&key); }
    const std::vector<const WithdrawnCode *> &withdrawnMet() const { return m_withdrawn; }

private:
    template <Format kFormat> void decode(const char *at, const char *end);
    void codePart(std::string_view part);
    void codeEnd();
    void lineEnd();
    BatchAnswers::Answer find(std::string_view code, bool tooLong) const;
    template <Format kFormat> void show(const BatchAnswers::Answer &found, std::string_view code);
    void noteMiss(std::string_view code);
    void joinCutting(std::size_t line);
    void writeRecordStart();

    const BatchAnswers &m_answers;
    const Format m_format;
    const bool m_perLine;
    StandardOutput &m_out;

    // A typed text's first match shows its line without the code field; then every further
    // match shows ", " and its whole line. The joiner makes the cut when it runs on past a line.
    MatchJoiner m_joiner;
    bool m_cutMade = false;
    // The code in progress, while it is no longer than any in the table.
    std::string m_code;
    bool m_codeTooLong = false;
    bool m_codeStarted = false;
    bool m_anyMatched = false;
    bool m_anyTyped = false;
    bool m_lineOpen = false;      // per line: bytes have come since the last line break
    std::size_t m_lineNumber = 1; // the line being read, from 1
    RecordStart m_recordStart;
    std::vector<const TransitionKey *> m_keys;
    std::vector<const WithdrawnCode *> m_withdrawn;
};

} // namespace okved::cli

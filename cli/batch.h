// SPDX-License-Identifier: MIT
#pragma once

#include "core/utils.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace okved {
class CodeIndex;
}

namespace okved::cli {

class StandardOutput;

enum class Format {
    Text, // the names joined as the program's result box shows them
    Tsv,  // one record for every code typed: [line TAB] typed TAB code TAB name
    Json, // the same records as JSON Lines
};

// Decodes typed text (Windows-1251) that arrives in pieces of any size, writing what it finds as
// it goes: the whole input as one typed text, or every line of it on its own. It holds no more of
// the input than a code the table could match, so memory stays flat whatever comes in.
class BatchDecoder {
public:
    BatchDecoder(const CodeIndex &index, Format format, bool perLine, StandardOutput &out);

    void feed(std::string_view cp1251);
    // Ends the input: writes what the last code and line still owe.
    void finish();

    // Whether the input so far held anything but spaces and control characters.
    bool anyTyped() const { return m_anyTyped; }
    bool anyMatched() const { return m_anyMatched; }

private:
    // What CodeSplitter reports to.
    struct Sink {
        BatchDecoder &decoder;
        void codePart(std::string_view part) { decoder.codePart(part); }
        void codeEnd() { decoder.codeEnd(); }
    };

    void feedLinePart(std::string_view cp1251);
    void endLine();
    void codePart(std::string_view part);
    void codeEnd();
    void writeRecordStart();
    void writeRecordEnd(std::string_view line);

    const CodeIndex &m_index;
    const Format m_format;
    const bool m_perLine;
    StandardOutput &m_out;

    CodeSplitter m_splitter;
    MatchJoiner m_joiner;
    std::string m_code;      // the code in progress, while it is no longer than any in the table
    bool m_codeTooLong = false;
    bool m_codeStarted = false;
    std::size_t m_lineNumber = 1;
    bool m_lineOpen = false;
    bool m_anyTyped = false;
    bool m_anyMatched = false;
    std::string m_record; // the record being written, and its fields in UTF-8
    std::string m_utf8;
};

} // namespace okved::cli

// SPDX-License-Identifier: MIT
#pragma once

#include "cli/batch.h"
#include "cli/gatheredcode.h"
#include "cli/records.h"
#include "cli/typedinput.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace okved {
class CodeIndex;
class Edition;
class TransitionKey;
} // namespace okved

namespace okved::cli {

class StandardOutput;

// What okved --bridge writes for the codes of one edition in one format, in UTF-8, made the first
// time a code is met and kept for the run (a batch asks for the same few thousand codes again and
// again, and the editions never change). Counterparts are the key's own rows for the code, main
// ones first, each kind in the key's order, then, when asked for, those reached through its
// sub-codes, in the order of the key's answer (TransitionKey::counterparts); nothing is found by
// name. A code of the edition, or one withdrawn from it, has a record for each counterpart (TSV)
// or one record (text, JSON); each record starts with the code (it is the code as typed) and runs
// to its line break:
//   text: CODE[ " " NAME][" (" withdrawal ")"] LF, then "    → OTHER_CODE OTHER_NAME[ (notes)]" LF
//         for each counterpart
//   TSV:  CODE TAB CODE TAB NAME TAB KIND TAB OTHER_CODE TAB OTHER_NAME TAB NOTE LF, KIND "sub"
//         and the sub-code in NOTE for a row reached through one
//   JSON: CODE ","match":{...},"counterparts":[{"code":..,"name":..,"kind":..,"withdrawn":..
//         [,"via":..]}]} LF
// A withdrawn code's NAME is its last name, empty where only a note on its withdrawal is known;
// that note goes to NOTE ("withdrawn: …"), to "note" in JSON, and in parentheses in text.
// Per line, each record is preceded by its line's start ("N: ", "N" TAB, {"line":N,"typed":");
// else a JSON record's start {"typed":" is made part of it, so that a code's answer is one piece.
// The edition and the key must outlive it.
class BridgeAnswers {
public:
    // With `subCodes`, a code's records go on with the counterparts reached through its
    // sub-codes (TransitionKey::counterparts), after its own.
    BridgeAnswers(const Edition &edition, const TransitionKey &key, Format format, bool perLine,
                  bool subCodes = false);

    // One code's records, one after the other.
    struct Answer {
        std::string bytes;
        std::vector<std::size_t> ends; // where each record ends in bytes
    };

    // The answer for `code`, or nullptr when it is no code of the edition, nor one withdrawn
    // from it.
    const Answer *find(std::string_view code);
    // What follows a code that is no code of the edition, as typed, up to the record's end.
    std::string_view miss() const { return m_miss; }
    // Text only: the line that names both editions, with their releases, above every answer.
    std::string_view heading() const { return m_heading; }
    // No longer code is in the edition, so a longer one need not be held to know it is a miss.
    std::size_t longestCode() const { return m_longestCode; }
    Format format() const { return m_format; }
    bool perLine() const { return m_perLine; }

private:
    Answer make(std::string_view code) const;
    const Answer *findWithdrawn(std::string_view code) const;

    const Edition &m_edition;
    const CodeIndex &m_index;
    const TransitionKey &m_key;
    const Format m_format;
    const bool m_perLine;
    const bool m_subCodes;
    std::vector<std::string_view> m_codes;                        // by line of the edition
    std::vector<std::optional<Answer>> m_made;                    // by line of the edition
    std::vector<std::pair<std::string_view, Answer>> m_withdrawn; // made at the start: a few
    std::string m_miss;
    std::string m_heading;
    std::size_t m_longestCode = 0;
};

// Reads typed text (Windows-1251) in pieces as the batch does and writes each code's bridge
// records as it goes: the codes are held only as long as the edition's longest, so memory stays
// flat whatever comes in; a longer code, a miss, goes out as it arrives.
class BridgeDecoder {
public:
    BridgeDecoder(BridgeAnswers &answers, StandardOutput &out);

    void feed(std::string_view cp1251) { m_input.feed(cp1251); }
    void finish() { m_input.finish(); }

    bool anyTyped() const { return m_input.anyTyped(); }
    // Whether any code typed was a code of the edition.
    bool anyMatched() const { return m_anyMatched; }

    // What TypedInput reports to.
    void codePart(std::string_view part);
    void codeEnd();
    void lineEnd() {}

private:
    void writeHeadingOnce();
    void writeRecordStart();

    BridgeAnswers &m_answers;
    StandardOutput &m_out;
    TypedInput<BridgeDecoder> m_input;
    GatheredCode m_code; // no longer than the edition's longest
    bool m_anyMatched = false;
    bool m_headingWritten = false;
    RecordStart m_recordStart;
};

} // namespace okved::cli

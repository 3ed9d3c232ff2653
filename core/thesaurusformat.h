// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace okved {

// The thesaurus of everyday words, as resources/thesaurus.txt writes it. One entry a line:
//
//     terms | the classifier's words | EDITION: codes | EDITION: codes ...
//
//     автостоянка, парковка | стоянка автомобилей | 2001: 63.21.24 | 2014: 52.21.24
//
// - terms: the words people use, separated by commas; a term may be several words ("частная
//   клиника"). A query holding a term, in any form and order of its words, is read as the entry.
// - the classifier's words: what the names say for it (may be empty); they find the lines the
//   codes leave out and mark the words in the names.
// - EDITION: codes: the codes the terms name in that edition's thesaurus part ("2001", "2014"),
//   best first, separated by spaces or commas; an edition without a place for the activity is
//   left out, and an entry of words alone ("магазин | розничная торговля") names no codes. The
//   codes lead the answer in their order, and the tests check that each term finds one first.
// Lines that are blank or begin with '#' are comments. The bytes are those of the file (UTF-8
// there, Windows-1251 once built in); the separators are ASCII, so one reading serves both.
struct ThesaurusEntry {
    struct Codes {
        std::string edition;
        std::vector<std::string> codes;
    };

    std::vector<std::string> terms;
    std::string words;
    std::vector<Codes> codes;

    // The codes for `edition`, or nothing when the edition has no place for the entry.
    const std::vector<std::string> *codesIn(std::string_view edition) const;
};

// A line of the thesaurus that breaks the format; what() names the line and the fault.
class ThesaurusFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every entry of `text`, in order. Throws ThesaurusFormatError on the first faulty line.
std::vector<ThesaurusEntry> parseThesaurus(std::string_view text);

} // namespace okved

// SPDX-License-Identifier: MIT
#include "tools/rosstat_edition.h"

#include "core/encoding.h"
#include "core/table.h"
#include "tools/generated_source.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace okved::tools {
namespace {

// Turns the published CSV bytes into sorted, checked codes and names, and lays them out as table
// text. readRosstatEdition takes each line through splitRecord, mendedName and isCodeShape,
// gathering codes per section; a second pass sorts each section and joins them into the edition's
// parallel vectors. The first problem found ends the reading with its message. tableText relies on
// the code lengths that this checking guarantees, while releaseFromFileName works on the file name
// alone.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// XX, XX.X, XX.XX, XX.XX.X or XX.XX.XX: the shapes the edition's levels take.
bool isCodeShape(std::string_view code)
{
    static constexpr std::string_view kShapes[] = {"99", "99.9", "99.99", "99.99.9", "99.99.99"};
    return std::any_of(std::begin(kShapes), std::end(kShapes), [code](std::string_view shape) {
        if (shape.size() != code.size())
            return false;
        for (std::size_t i = 0; i < shape.size(); ++i) {
            // A '9' in the shape stands for one digit and a dot for itself, so "01.1" fits "99.9"
            // but "01-1" does not.
            if (shape[i] == '9' ? !isDigit(code[i]) : code[i] != shape[i])
                return false;
        }
        return true;
    });
}

// A tab and the spaces around it become one space; the name's ends are trimmed. Empty when the
// name holds another control character, or a byte Windows-1251 leaves undefined.
std::string mendedName(std::string_view name)
{
    std::string mended;
    for (std::size_t at = 0; at < name.size(); ++at) {
        const char c = name[at];
        if (c == '\t') {
            // Spaces before the tab are already copied and must be taken back; those after it are
            // skipped below. "a", space, tab, space, "b" becomes "a b".
            while (!mended.empty() && mended.back() == ' ')
                mended.pop_back();
            mended += ' ';
            while (at + 1 < name.size() && (name[at + 1] == ' ' || name[at + 1] == '\t'))
                ++at;
        } else if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F' || c == '\x98') {
            return {};
        } else {
            mended += c;
        }
    }
    const auto first = mended.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return mended.substr(first, mended.find_last_not_of(' ') - first + 1);
}

// Views into the caller's bytes, so whatever is kept beyond the reading is copied into a
// std::string.
struct Record {
    std::string_view letter, code, name;
};

// The three quoted fields of a line, or false.
bool splitRecord(std::string_view line, Record &record)
{
    // The size check stops a lone quote from counting as both the opening and the closing one.
    if (line.size() < 2 || line.front() != '"' || line.back() != '"')
        return false;
    line = line.substr(1, line.size() - 2);
    std::string_view fields[3];
    for (int i = 0; i < 3; ++i) {
        // With the outer quotes gone, A";"01";"Name is cut at each quote-semicolon-quote. The last
        // field takes all that remains, so a fourth field leaves quotes in it and is refused by
        // the check below.
        const std::size_t end = i < 2 ? line.find("\";\"") : line.size();
        if (end == std::string_view::npos)
            return false;
        fields[i] = line.substr(0, end);
        if (fields[i].find('"') != std::string_view::npos)
            return false;
        line.remove_prefix(i < 2 ? end + 3 : end);
    }
    record = {fields[0], fields[1], fields[2]};
    return true;
}

// Keeps a name beside its code, so that sorting moves the two together.
struct Code {
    std::string code, name;
};

} // namespace

std::string RosstatEdition::tableText() const
{
    std::string text;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += ' ';
        text += codes[i];
        // A code must be shorter than kCodeFieldWidth, or this unsigned subtraction wraps. The
        // longest accepted shape has eight characters.
        text.append(okved::kCodeFieldWidth - 1 - codes[i].size(), ' ');
        text += names[i];
    }
    return text;
}

std::variant<RosstatEdition, std::string> readRosstatEdition(std::string_view bytes)
{
    RosstatEdition edition;
    // Runs parallel to edition.sections: entry s holds the codes of section s until they are
    // sorted.
    std::vector<std::vector<Code>> sectionCodes;
    // Spans the whole file, so a code repeated in another section is caught too.
    std::set<std::string, std::less<>> seen;
    std::size_t number = 0;
    for (std::string_view line : splitLines(bytes)) {
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        Record record;
        if (!splitRecord(line, record))
            return where + "not three quoted fields separated by ';'";
        if (record.letter.size() != 1 || record.letter[0] < 'A' || record.letter[0] > 'Z')
            return where + "the section is not one capital Latin letter";
        const std::string name = mendedName(record.name);
        if (name.empty())
            return where + "the name is empty or holds a control character";
        // Must come before the shape check, which would refuse the single space that marks a
        // section's own record.
        if (record.code == " ") {
            // Letters must strictly rise, so a second record for the same section fails here as
            // well.
            if (!edition.sections.empty() && edition.sections.back().letter >= record.letter)
                return where + "section " + std::string(record.letter) + " out of letter order";
            // The line range stays at zero until the codes are sorted and joined below.
            edition.sections.push_back({std::string(record.letter), name, 0, 0});
            sectionCodes.emplace_back();
            continue;
        }
        if (!isCodeShape(record.code))
            return where + "\"" + std::string(record.code) + "\" has no shape of a code";
        if (edition.sections.empty() || edition.sections.back().letter != record.letter)
            return where + "code " + std::string(record.code) + " outside its section's records";
        if (!seen.emplace(record.code).second)
            return where + "code " + std::string(record.code) + " repeated";
        sectionCodes.back().push_back({std::string(record.code), name});
    }
    if (edition.sections.empty())
        return std::string("no sections");
    for (std::size_t s = 0; s < sectionCodes.size(); ++s) {
        std::vector<Code> &codes = sectionCodes[s];
        if (codes.empty())
            return "section " + edition.sections[s].letter + " has no codes";
        std::stable_sort(codes.begin(), codes.end(),
                         [](const Code &a, const Code &b) { return a.code < b.code; });
        // Both sides are sorted, so comparing the last code so far with this section's first is
        // enough to keep the whole table strictly ascending. It has to happen before this
        // section's codes are appended.
        if (!edition.codes.empty() && edition.codes.back() >= codes.front().code)
            return "section " + edition.sections[s].letter + " starts before the previous ends";
        edition.sections[s].firstLine = edition.codes.size();
        for (Code &code : codes) {
            edition.codes.push_back(std::move(code.code));
            edition.names.push_back(std::move(code.name));
        }
        // The range is half-open: a first section of three codes gets [0, 3), and the next one
        // starts at 3.
        edition.sections[s].endLine = edition.codes.size();
    }
    return edition;
}

std::string releaseFromFileName(std::string_view path)
{
    constexpr std::string_view kSuffix = ".csv";
    // The 9 is the hyphen plus eight digits; this check keeps the subtractions below from
    // wrapping. In "x-20240131.csv", 14 characters long, the date starts at index 2 and the hyphen
    // is at 1, giving 31.01.2024.
    if (!path.ends_with(kSuffix) || path.size() < kSuffix.size() + 9)
        return {};
    const std::string_view date = path.substr(path.size() - kSuffix.size() - 8, 8);
    if (path[path.size() - kSuffix.size() - 9] != '-'
        || !std::all_of(date.begin(), date.end(), isDigit))
        return {};
    const std::string day(date.substr(6, 2)), month(date.substr(4, 2)), year(date.substr(0, 4));
    const std::string wording = "ред. на " + day + "." + month + "." + year;
    // A failed conversion gives the same empty string as a name without a date.
    return utf8ToCp1251Exact(wording).value_or(std::string());
}

} // namespace okved::tools

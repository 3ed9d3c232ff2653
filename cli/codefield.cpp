// SPDX-License-Identifier: MIT
#include "cli/codefield.h"

#include "core/edition.h"
#include "core/utils.h"

#include <algorithm>

namespace okved::cli {
namespace {

// Turns the text of one field into the codes it names. The text is cut into runs that stay views
// into it, so the decimal comma test can find their positions and look at the characters around
// them. One pass over the runs then joins two halves into one code or takes a run as it is, and
// asks the edition before putting back a leading zero. Each result owns its text, both as typed
// and as read.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

// The runs of code characters in `field`, in order.
std::vector<std::string_view> runsOf(std::string_view field)
{
    std::vector<std::string_view> runs;
    for (std::size_t at = 0; at < field.size();) {
        if (!isCodeChar(field[at])) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < field.size() && isCodeChar(field[at]))
            ++at;
        runs.push_back(field.substr(start, at - start));
    }
    return runs;
}

// Whether the runs `left` and `right` of `field` are the two halves of a number written with a
// decimal comma: digits alone on both sides of one comma, with no further comma and digits
// chained on either side.
bool isDecimalComma(std::string_view field, std::string_view left, std::string_view right)
{
    // Both runs must be views into `field`, as their positions come from subtracting pointers.
    const std::size_t leftEnd = static_cast<std::size_t>(left.data() - field.data()) + left.size();
    const std::size_t rightStart = static_cast<std::size_t>(right.data() - field.data());
    if (rightStart != leftEnd + 1 || field[leftEnd] != ',' || !allDigits(left) || !allDigits(right))
        return false;
    const std::size_t leftStart = static_cast<std::size_t>(left.data() - field.data());
    const std::size_t rightEnd = rightStart + right.size();
    // In "15,11,01" the pair 15 and 11 has ",0" after it, and the pair 11 and 01 has "5," before
    // it, so neither is joined.
    const bool chainedBefore =
        leftStart >= 2 && field[leftStart - 1] == ',' && isDigit(field[leftStart - 2]);
    const bool chainedAfter =
        rightEnd + 1 < field.size() && field[rightEnd] == ',' && isDigit(field[rightEnd + 1]);
    return !chainedBefore && !chainedAfter;
}

bool isCode(const Edition &edition, std::string_view code)
{
    return edition.lineOfCode(code).has_value();
}

} // namespace

std::vector<FieldCode> readFieldCodes(std::string_view field, const Edition &edition)
{
    const std::vector<std::string_view> runs = runsOf(field);
    std::vector<FieldCode> codes;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        FieldCode code;
        if (i + 1 < runs.size() && isDecimalComma(field, runs[i], runs[i + 1])) {
            const std::size_t start = static_cast<std::size_t>(runs[i].data() - field.data());
            code.typed = field.substr(start, runs[i].size() + 1 + runs[i + 1].size());
            code.code = std::string(runs[i]).append(".").append(runs[i + 1]);
            // The right half is used up, or it would come out again as a code of its own.
            ++i;
        } else {
            if (runs[i].find_first_not_of('.') == std::string_view::npos)
                continue;
            code.typed = code.code = runs[i];
        }
        // A mended comma gets here too: "1,11" has become "1.11" and may go on to "01.11".
        const bool oneLeadingDigit =
            isDigit(code.code[0]) && (code.code.size() == 1 || code.code[1] == '.');
        if (oneLeadingDigit && !isCode(edition, code.code) && isCode(edition, "0" + code.code))
            code.code.insert(0, 1, '0');
        codes.push_back(std::move(code));
    }
    return codes;
}

} // namespace okved::cli

// SPDX-License-Identifier: MIT
#include "core/utils.h"

#include "core/table.h"

#include <cstring>

namespace okved {
namespace {

bool isCodeChar(char c)
{
    return c == '.' || (c >= '0' && c <= '9');
}

// The line of the table text holding `key`, or an empty view. The key holds no line break, so the
// first occurrence in the joined text lies within the first line that contains it.
std::string_view firstLineContaining(std::string_view text, std::string_view key)
{
    const void *hit = memmem(text.data(), text.size(), key.data(), key.size());
    if (!hit)
        return {};
    const std::size_t at = static_cast<const char *>(hit) - text.data();
    const std::size_t lineStart = text.rfind('\n', at) + 1; // npos + 1 == 0
    const std::size_t lineEnd = text.find('\n', at + key.size());
    return text.substr(lineStart, lineEnd == std::string_view::npos ? lineEnd : lineEnd - lineStart);
}

constexpr std::size_t kCodeFieldWidth = 10;

} // namespace

void DecodeCodes(std::string_view input, const ClassifierTable &lines, std::string &result)
{
    if (trimmed(input).empty())
        return;

    std::string joined;
    std::string key = " ";
    const auto lookUp = [&] {
        if (key.size() == 1)
            return; // an empty code matches nothing
        key.push_back(' ');
        const std::string_view match = firstLineContaining(lines.text(), key);
        if (!match.empty()) {
            if (!joined.empty())
                joined.append(", ");
            joined.append(match);
        }
        key.resize(1);
    };
    for (const char c : input) {
        if (isCodeChar(c))
            key.push_back(c);
        else
            lookUp();
    }
    lookUp();

    result = joined.size() > kCodeFieldWidth ? joined.substr(kCodeFieldWidth) : std::string();
}

} // namespace okved

// SPDX-License-Identifier: MIT
#include "core/utils.h"

#include <cstring>

namespace okved {
namespace {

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
    return text.substr(lineStart,
                       lineEnd == std::string_view::npos ? lineEnd : lineEnd - lineStart);
}

} // namespace

void DecodeCodes(std::string_view input, const ClassifierTable &lines, std::string &result)
{
    std::string key;
    decodeCodesWith(
        input,
        [&](std::string_view code) {
            key.assign(1, ' ').append(code).push_back(' ');
            return firstLineContaining(lines.text(), key);
        },
        result);
}

} // namespace okved

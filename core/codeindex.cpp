// SPDX-License-Identifier: MIT
#include "core/codeindex.h"

#include "core/table.h"
#include "core/utils.h"

#include <algorithm>

namespace okved {

CodeIndex::CodeIndex(const ClassifierTable &table)
{
    for (const std::string_view line : table.lines()) {
        // Each stretch between two neighbouring spaces; the ones before the first space and after
        // the last are not framed.
        std::size_t space = line.find(' ');
        while (space != std::string_view::npos) {
            const std::size_t next = line.find(' ', space + 1);
            if (next == std::string_view::npos)
                break;
            const std::string_view token = line.substr(space + 1, next - space - 1);
            if (!token.empty() && std::all_of(token.begin(), token.end(), isCodeChar)) {
                m_lines.emplace(token, line); // keeps the first line's
                m_longestCode = std::max(m_longestCode, token.size());
            }
            space = next;
        }
    }
}

std::string_view CodeIndex::firstLineHolding(std::string_view code) const
{
    const auto found = m_lines.find(code);
    return found == m_lines.end() ? std::string_view() : found->second;
}

void DecodeCodes(std::string_view input, const CodeIndex &index, std::string &result)
{
    decodeCodesWith(input, [&](std::string_view code) { return index.firstLineHolding(code); }, result);
}

} // namespace okved

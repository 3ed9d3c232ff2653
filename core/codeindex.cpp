// SPDX-License-Identifier: MIT
#include "core/codeindex.h"

#include "core/table.h"
#include "core/utils.h"

#include <algorithm>

namespace okved {

CodeIndex::CodeIndex(const ClassifierTable &table) : m_table(table)
{
    std::vector<LongKey> keys;
    for (std::size_t number = 0; number < table.count(); ++number) {
        const std::string_view line = table.line(number);
        // Each stretch between two neighbouring spaces; the ones before the first space and after
        // the last are not framed.
        std::size_t space = line.find(' ');
        while (space != std::string_view::npos) {
            const std::size_t next = line.find(' ', space + 1);
            if (next == std::string_view::npos)
                break;
            const std::string_view token = line.substr(space + 1, next - space - 1);
            if (!token.empty() && std::all_of(token.begin(), token.end(), isCodeChar)) {
                keys.push_back({token, number});
                m_longestCode = std::max(m_longestCode, token.size());
            }
            space = next;
        }
    }

    m_short = PackedCodeTable<std::uint32_t>(keys.size());
    for (const LongKey &key : keys) {
        if (key.key.size() > PackedCode::kSize)
            m_longKeys.push_back(key);
        else // keeps the first line's
            m_short.add(PackedCode::of(key.key), static_cast<std::uint32_t>(key.line));
    }
    // In table order within each key, so the first of equal keys is the first line's.
    std::stable_sort(m_longKeys.begin(), m_longKeys.end(),
                     [](const LongKey &a, const LongKey &b) { return a.key < b.key; });
}

std::size_t CodeIndex::longLineNumberHolding(std::string_view code) const
{
    const auto before = [](const LongKey &a, std::string_view b) { return a.key < b; };
    const auto found = std::lower_bound(m_longKeys.begin(), m_longKeys.end(), code, before);
    return found != m_longKeys.end() && found->key == code ? found->line : kNoLine;
}

std::string_view CodeIndex::firstLineHolding(std::string_view code) const
{
    const std::size_t number = firstLineNumberHolding(code);
    return number == kNoLine ? std::string_view() : m_table.line(number);
}

void DecodeCodes(std::string_view input, const CodeIndex &index, std::string &result)
{
    decodeCodesWith(
        input, [&](std::string_view code) { return index.firstLineHolding(code); }, result);
}

} // namespace okved

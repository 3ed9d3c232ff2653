// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the lookup over each edition's table: it must never crash, whatever it
// returns must be built of that table's lines only (the name part of one line, then any number of
// ", " and a whole line), and the edition's index must return the same bytes as the scan.
#include "core/codeindex.h"
#include "core/edition.h"
#include "core/table.h"
#include "core/utils.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace {

constexpr std::size_t kCodeField = 10;

class LineChecker {
public:
    explicit LineChecker(const okved::ClassifierTable &table) : m_table(table)
    {
        for (const std::string_view line : table.lines())
            m_linesByCodeField.emplace(line.substr(0, kCodeField), line); // no two share one
    }

    bool isBuiltOfTableLines(std::string_view result) const
    {
        for (const std::string_view line : m_table.lines()) {
            const std::string_view name = line.substr(kCodeField);
            if (result.starts_with(name) && isFollowedByWholeLines(result.substr(name.size())))
                return true;
        }
        return false;
    }

private:
    bool isFollowedByWholeLines(std::string_view rest) const
    {
        while (!rest.empty()) {
            if (!rest.starts_with(", ") || rest.size() < 2 + kCodeField)
                return false;
            rest.remove_prefix(2);
            const auto line = m_linesByCodeField.find(rest.substr(0, kCodeField));
            if (line == m_linesByCodeField.end() || !rest.starts_with(line->second))
                return false;
            rest.remove_prefix(line->second.size());
        }
        return true;
    }

    const okved::ClassifierTable &m_table;
    std::unordered_map<std::string_view, std::string_view> m_linesByCodeField;
};

void checkDecoding(std::string_view input, const okved::Edition &edition,
                   const LineChecker &checker)
{
    std::string result = "\x01untouched";
    okved::DecodeCodes(input, edition.table(), result);
    std::string indexed = "\x01untouched";
    okved::DecodeCodes(input, edition.codeIndex(), indexed);
    if (indexed != result)
        std::abort();
    if (okved::trimmed(input).empty()) {
        if (result != "\x01untouched")
            std::abort();
    } else if (!result.empty() && !checker.isBuiltOfTableLines(result)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const LineChecker lines2001(okved::Edition::ok2001().table());
    static const LineChecker lines2014(okved::Edition::ok2014().table());
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    checkDecoding(input, okved::Edition::ok2001(), lines2001);
    checkDecoding(input, okved::Edition::ok2014(), lines2014);
    return 0;
}

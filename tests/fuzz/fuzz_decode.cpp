// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the lookup: it must never crash, whatever it returns must be built of
// table lines only (the name part of one line, then any number of ", " and a whole line), and the
// index must return the same bytes as the scan.
#include "core/codeindex.h"
#include "core/table.h"
#include "core/utils.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace {

constexpr std::size_t kCodeField = 10;

const okved::ClassifierTable &table()
{
    return okved::ClassifierTable::builtIn();
}

// Lines by their code field, which no two lines share.
const std::unordered_map<std::string_view, std::string_view> &linesByCodeField()
{
    static const auto index = [] {
        std::unordered_map<std::string_view, std::string_view> map;
        for (const std::string_view line : table().lines())
            map.emplace(line.substr(0, kCodeField), line);
        return map;
    }();
    return index;
}

bool isFollowedByWholeLines(std::string_view rest)
{
    while (!rest.empty()) {
        if (!rest.starts_with(", ") || rest.size() < 2 + kCodeField)
            return false;
        rest.remove_prefix(2);
        const auto line = linesByCodeField().find(rest.substr(0, kCodeField));
        if (line == linesByCodeField().end() || !rest.starts_with(line->second))
            return false;
        rest.remove_prefix(line->second.size());
    }
    return true;
}

bool isBuiltOfTableLines(std::string_view result)
{
    for (const std::string_view line : table().lines()) {
        const std::string_view name = line.substr(kCodeField);
        if (result.starts_with(name) && isFollowedByWholeLines(result.substr(name.size())))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    std::string result = "\x01untouched";
    okved::DecodeCodes(input, table(), result);
    static const okved::CodeIndex index(table());
    std::string indexed = "\x01untouched";
    okved::DecodeCodes(input, index, indexed);
    if (indexed != result)
        std::abort();
    if (okved::trimmed(input).empty()) {
        if (result != "\x01untouched")
            std::abort();
    } else if (!result.empty() && !isBuiltOfTableLines(result)) {
        std::abort();
    }
    return 0;
}

// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the per-code listing as typed text, in the edition the first byte picks.
// Beyond never crashing, the listing must say every code typed, once each, in lines a window can
// show: well-formed UTF-8 with no line break inside.
#include "core/codelisting.h"
#include "core/edition.h"
#include "core/transitionkey.h"
#include "core/utils.h"
#include "tests/builtin_key.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool wellFormedUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1
            : lead >> 5 == 0x6                 ? 2
            : lead >> 4 == 0xE                 ? 3
            : lead >> 3 == 0x1E                ? 4
                                               : 0;
        if (length == 0 || at + length > text.size())
            return false;
        for (std::size_t i = 1; i < length; ++i) {
            if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
                return false;
        }
        at += length;
    }
    return true;
}

// Counts the codes as the listing's splitter sees them.
struct CodeCounter {
    std::size_t codes = 0;
    void codePart(std::string_view) {}
    void codeEnd() { ++codes; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const okved::Edition &edition =
        data[0] % 2 ? okved::Edition::ok2014() : okved::Edition::ok2001();
    const std::string_view typed(reinterpret_cast<const char *>(data + 1), size - 1);
    const std::vector<std::string> lines = okved::CodeListing(typed, edition, key2001To2014());

    CodeCounter counter;
    okved::CodeSplitter splitter;
    splitter.feed(typed, counter);
    splitter.finish(counter);
    check(lines.empty() == (counter.codes == 0));

    // After the heading, a line of each code, each followed by its "→" lines; the last line may be
    // the key's note, which is none of them.
    std::size_t codeLines = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        check(wellFormedUtf8(lines[i]) && lines[i].find('\n') == std::string::npos);
        if (i > 0 && !lines[i].starts_with("\xE2\x86\x92 ")) // "→ "
            ++codeLines;
    }
    check(codeLines == counter.codes || codeLines == counter.codes + 1);
    return 0;
}

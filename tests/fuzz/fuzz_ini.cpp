// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the INI reader as a history file: it must never crash, rewriting must
// not change what the file says, a value written into it must read back as written, a value in
// quotes of either kind must read back without them, and the file read in pieces must split into
// the same lines as read whole.
#include "settings/inifile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kSection[] = "frmMain.txtKod_Items";
constexpr const char *kKeys[] = {"Count", "Item0", "Item1", "item2"};

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void requireSameValues(const okved::IniFile &a, const okved::IniFile &b)
{
    for (const char *section : {kSection, "frmMain", ""})
        for (const char *key : kKeys)
            require(a.value(section, key) == b.value(section, key));
}

} // namespace

// The first byte says how much of the rest is a value to write; the remainder is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char *>(data) + 1, size - 1);
    const std::size_t valueSize = std::min<std::size_t>(data[0], input.size());
    const std::string_view value = input.substr(0, valueSize);
    const std::string_view file = input.substr(valueSize);

    okved::IniFile ini(file);
    require(ini.lineCount() <= file.size());
    const std::string text = ini.text();
    const okved::IniFile reread(text);
    requireSameValues(ini, reread);
    require(reread.text() == text);

    okved::IniFile written(file);
    written.setValue(kSection, "Item1", value);
    const okved::IniFile afterWrite(written.text());
    std::string expected(value);
    std::replace(expected.begin(), expected.end(), '\r', ' ');
    std::replace(expected.begin(), expected.end(), '\n', ' ');
    require(afterWrite.value(kSection, "Item1") == expected);
    require(afterWrite.value(kSection, "Count") == ini.value(kSection, "Count"));
    require(afterWrite.value("frmMain", "FormVersion") == ini.value("frmMain", "FormVersion"));

    written.eraseSection(kSection);
    require(!okved::IniFile(written.text()).value(kSection, "Item1"));

    // Quoted by someone else's writer: the reader takes off exactly that one pair.
    for (const char quote : {'"', '\''}) {
        const std::string quoted = std::string("[x]\r\nItem2=") + quote + expected + quote + "\r\n";
        require(okved::IniFile(quoted).value("x", "item2") == expected);
    }

    // Read in pieces of every size, the file makes the same lines, bounded as asked.
    const std::size_t pieceSize = 1 + valueSize % 7;
    const std::size_t maxLine = 1 + data[0] % 13;
    std::vector<std::pair<std::string, bool>> whole, pieces;
    okved::IniLineSplitter wholeSplitter(
        [&](std::string_view line, bool cut) { whole.emplace_back(line, cut); }, maxLine);
    wholeSplitter.feed(file);
    wholeSplitter.finish();
    okved::IniLineSplitter pieceSplitter(
        [&](std::string_view line, bool cut) { pieces.emplace_back(line, cut); }, maxLine);
    for (std::size_t at = 0; at < file.size(); at += pieceSize)
        pieceSplitter.feed(file.substr(at, pieceSize));
    pieceSplitter.finish();
    require(whole == pieces);
    require(whole.size() == ini.lineCount());
    for (const auto &[line, cut] : whole)
        require(line.find_first_of("\r\n") == std::string::npos
                && (cut ? line.size() == maxLine : line.size() <= maxLine));
    return 0;
}

// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the INI reader as a history file: it must never crash, rewriting must
// not change what the file says, and a value written into it must read back as written.
#include "settings/inifile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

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
    return 0;
}

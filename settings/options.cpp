// SPDX-License-Identifier: MIT
#include "settings/options.h"

#include "settings/inifile.h"

#include <charconv>
#include <optional>
#include <string>

namespace okved {

namespace {

constexpr char kShowAboutKey[] = "ShowAbout";

// A flag as GetPrivateProfileInt reads it: a number, 0 for off and anything else for on.
bool flag(const IniFile &ini, const char *key, bool fallback)
{
    const std::optional<std::string> text = ini.value(kOptionsSection, key);
    if (!text)
        return fallback;
    long number = 0;
    const char *end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, number);
    return error == std::errc() && stop == end ? number != 0 : fallback;
}

} // namespace

Options readOptions(const IniFile &ini)
{
    Options options;
    options.showAbout = flag(ini, kShowAboutKey, options.showAbout);
    return options;
}

void writeOptions(IniFile &ini, const Options &options)
{
    ini.setValue(kOptionsSection, kShowAboutKey, options.showAbout ? "1" : "0");
}

} // namespace okved

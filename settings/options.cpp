// SPDX-License-Identifier: MIT
#include "settings/options.h"

#include "core/edition.h"
#include "settings/inifile.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace okved {

namespace {

// Turns the [Options] section of an already parsed IniFile into an Options value and back. Reading
// starts from the defaults and replaces a field only when its key holds a usable number, so one
// bad value never spoils the others. Both directions share these key names, so renaming one here
// orphans the values already stored under it. An edition id is kept even if unknown, and is
// resolved to an edition only when asked for.
constexpr char kShowAboutKey[] = "ShowAbout";
constexpr char kEditionKey[] = "Edition";
constexpr char kPerCodeListingKey[] = "PerCodeListing";
constexpr char kTreeStandardLevelsKey[] = "TreeStandardLevels";
constexpr char kTreeDetailsKey[] = "TreeDetails";
constexpr char kTreePaneHeightKey[] = "TreePaneHeight";

// The key's value as a whole number, or nullopt when it is absent or is not one.
std::optional<long> number(const IniFile &ini, const char *key)
{
    const std::optional<std::string> text = ini.value(kOptionsSection, key);
    if (!text)
        return std::nullopt;
    long value = 0;
    const char *end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    // The whole value must be digits with an optional minus: "12" gives 12, while "12px", "+5", an
    // empty value or one too big for long gives nullopt.
    return error == std::errc() && stop == end ? std::optional<long>(value) : std::nullopt;
}

// A flag as GetPrivateProfileInt reads it: a number, 0 for off and anything else for on.
bool flag(const IniFile &ini, const char *key, bool fallback)
{
    const std::optional<long> value = number(ini, key);
    return value ? *value != 0 : fallback;
}

std::string_view flagText(bool on)
{
    return on ? "1" : "0";
}

} // namespace

Options readOptions(const IniFile &ini)
{
    Options options;
    options.showAbout = flag(ini, kShowAboutKey, options.showAbout);
    const std::optional<long> edition = number(ini, kEditionKey);
    // long can be wider than int, so the range is checked before the cast; otherwise 4294969297
    // could wrap to 2001.
    if (edition && *edition >= std::numeric_limits<int>::min()
        && *edition <= std::numeric_limits<int>::max())
        options.edition = static_cast<int>(*edition);
    options.perCodeListing = flag(ini, kPerCodeListingKey, options.perCodeListing);
    TreeWindowOptions &tree = options.tree;
    tree.standardLevels = flag(ini, kTreeStandardLevelsKey, tree.standardLevels);
    tree.details = flag(ini, kTreeDetailsKey, tree.details);
    const std::optional<long> paneHeight = number(ini, kTreePaneHeightKey);
    if (paneHeight && *paneHeight >= 0 && *paneHeight <= kMaxPaneHeight)
        tree.paneHeight = static_cast<int>(*paneHeight);
    return options;
}

void writeOptions(IniFile &ini, const Options &options)
{
    // Defaults are written out too, so a later change of default leaves saved files unaffected.
    ini.setValue(kOptionsSection, kShowAboutKey, flagText(options.showAbout));
    ini.setValue(kOptionsSection, kEditionKey, std::to_string(options.edition));
    ini.setValue(kOptionsSection, kPerCodeListingKey, flagText(options.perCodeListing));
    ini.setValue(kOptionsSection, kTreeStandardLevelsKey, flagText(options.tree.standardLevels));
    ini.setValue(kOptionsSection, kTreeDetailsKey, flagText(options.tree.details));
    ini.setValue(kOptionsSection, kTreePaneHeightKey, std::to_string(options.tree.paneHeight));
}

const Edition &chosenEdition(const Options &options)
{
    const Edition *named = Edition::byId(options.edition);
    // The fallback is dereferenced unchecked, so the default id must always name an edition that
    // byId() finds.
    return named ? *named : *Edition::byId(Options().edition);
}

} // namespace okved

// SPDX-License-Identifier: MIT
#pragma once

#include "version.h"

// The maker's addresses, in one place: the main window's status bar and the About window's links
// open these.
inline constexpr char kMakerSiteUrl[] = OKVED_SITE_URL;
inline constexpr char kMakerSupportAddress[] = OKVED_SUPPORT_ADDRESS;

// The pages of the maker's other products on its site, in the order of the About window's strip:
// the fixed-assets classifier, the territorial classifier, the products classifier, and the
// converter from the former branch codes to OKVED.
inline constexpr const char *kMakerProductPages[] = {
    "https://volmerick.example/okof/",
    "https://volmerick.example/okato/",
    "https://volmerick.example/okp/",
    "https://volmerick.example/okonh-okved/",
};

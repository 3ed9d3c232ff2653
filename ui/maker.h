// SPDX-License-Identifier: MIT
#pragma once

#include "version.h"

// The maker's facts, in one place: the main window's status bar and the About window's links
// open these addresses, which the build defines once for the code and the desktop files alike.
inline constexpr char kMakerSiteUrl[] = OKVED_SITE_URL;
inline constexpr char kMakerSupportAddress[] = OKVED_SUPPORT_ADDRESS;

// One of the maker's other products, as the About window's strip advertises it.
struct MakerProduct {
    const char *picture;     // a resource path
    const char *description; // UTF-8, the first lines of its tooltip
    const char *page;        // its page on the maker's site
};

// In the order of the strip: the fixed-assets classifier, the territorial classifier, the products
// classifier, and the converter from the former branch codes to OKVED.
inline constexpr MakerProduct kMakerProducts[] = {
    {":/about/product-okof.svg",
     "Справочник ОКОФ: коды и наименования основных фондов\nс поиском по коду и по словам.",
     OKVED_SITE_URL "okof/"},
    {":/about/product-okato.svg",
     "Справочник ОКАТО: коды объектов административно-\nтерриториального деления России.",
     OKVED_SITE_URL "okato/"},
    {":/about/product-okp.svg",
     "Справочник ОКП: дерево группировок продукции\nи поиск кода по наименованию.",
     OKVED_SITE_URL "okp/"},
    {":/about/product-converter.svg",
     "Конвертер ОКОНХ – ОКВЭД: подбор кодов ОКВЭД\nпо прежним кодам отраслей народного хозяйства.",
     OKVED_SITE_URL "okonh-okved/"},
};

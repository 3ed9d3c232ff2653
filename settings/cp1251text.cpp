// SPDX-License-Identifier: MIT
#include "settings/cp1251text.h"

#include "core/encoding.h"

namespace okved {

QString fromCp1251(std::string_view cp1251)
{
    return QString::fromStdU16String(cp1251ToUtf16(cp1251));
}

std::string toCp1251(const QString &text)
{
    // Qt's toStdString yields UTF-8 whatever the locale, which is the encoding the core converter
    // takes.
    return utf8ToCp1251(text.toStdString());
}

} // namespace okved

// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace okved {

// The one crossing between Qt's strings and the Windows-1251 bytes the classifier, the lookup and
// the history file speak; both directions go through core's converters.

// Every byte has a character, so nothing is lost.
QString fromCp1251(std::string_view cp1251);

// A character Windows-1251 lacks becomes '?'. Never fails.
std::string toCp1251(const QString &text);

} // namespace okved

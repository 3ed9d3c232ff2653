// SPDX-License-Identifier: MIT
#pragma once

#include "cli/batch.h"

#include <string>
#include <string_view>

namespace okved::cli {

// Appends one search hit as okved --search prints it, in UTF-8, line break included; code and
// name are Windows-1251 as in the table. `everyWord`: the name holds every word of the query.
//   text: CODE TAB NAME, as it always was
//   TSV:  CODE TAB NAME TAB "every" or "partial"
//   JSON: {"code":CODE,"name":NAME,"every_word":true or false}
void appendHit(std::string_view code, std::string_view name, bool everyWord, Format format,
               std::string &out);

} // namespace okved::cli

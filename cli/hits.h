// SPDX-License-Identifier: MIT
#pragma once

#include "cli/batch.h"
#include "core/search.h"

#include <string>
#include <string_view>

namespace okved::cli {

// Appends one search hit as okved --search prints it, in UTF-8, line break included; code and
// name are Windows-1251 as in the table. `everyWord`: the name holds every word of the query.
//   text: CODE TAB NAME, as it always was
//   TSV:  CODE TAB NAME TAB "every" or "partial"
//   JSON: {"code":CODE,"name":NAME,"every_word":true or false,"found_in":"name" or "thesaurus"}
// `foundIn` is said in JSON alone; the text and TSV lines stay as they were.
void appendHit(std::string_view code, std::string_view name, bool everyWord, Format format,
               std::string &out, FoundIn foundIn = FoundIn::Name);

} // namespace okved::cli

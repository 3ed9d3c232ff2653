// SPDX-License-Identifier: MIT
#pragma once

#include "cli/batch.h"
#include "core/search.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace okved::cli {

// Appends one search hit as okved --search prints it, in UTF-8, line break included; code and
// name are Windows-1251 as in the table. `everyWord`: the name holds every word of the query.
//   text: CODE TAB NAME, as it always was
//   TSV:  CODE TAB NAME TAB "every" or "partial"
//   JSON: {"code":CODE,"name":NAME,"every_word":true or false,"found_in":"name", "thesaurus",
//         "note" or "counterpart_note" (an edition without notes, found in the note of a code of
//         the other edition its key rows lead to)}
// `foundIn` is said in JSON alone; the text and TSV lines stay as they were.
void appendHit(std::string_view code, std::string_view name, bool everyWord, Format format,
               std::string &out, FoundIn foundIn = FoundIn::Name);

// A query (Windows-1251, any bytes, any length) as a message on standard error quotes it, in UTF-8:
// at most kQuotedQueryLength characters of it, then "…" where it went on, and every control
// character as an escape (\n, \t, \x1B), so that junk given as a query cannot flood or drive the
// terminal. The quotes are the caller's.
inline constexpr std::size_t kQuotedQueryLength = 80;
std::string quotedQuery(std::string_view cp1251);

} // namespace okved::cli

// SPDX-License-Identifier: MIT
#pragma once

#include "core/thesaurusformat.h"

#include <vector>

namespace okved {

// The thesaurus the program carries (resources/thesaurus.txt, built in as Windows-1251), read on
// the first call and never changed.
const std::vector<ThesaurusEntry> &builtInThesaurus();

} // namespace okved

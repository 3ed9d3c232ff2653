// SPDX-License-Identifier: MIT
#include "core/thesaurus.h"

#include "core/thesaurus_data.h"

namespace okved {

const std::vector<ThesaurusEntry> &builtInThesaurus()
{
    // The generator has read the same text with the same rules, so this cannot throw.
    static const std::vector<ThesaurusEntry> entries =
        parseThesaurus(std::string_view(detail::kThesaurusText, detail::kThesaurusSize));
    return entries;
}

} // namespace okved

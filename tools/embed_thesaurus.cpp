// SPDX-License-Identifier: MIT
//
// embed_thesaurus INPUT... OUTPUT
//
// Turns the thesaurus of everyday words as kept in the repository (UTF-8, one entry a line, the
// format described in core/thesaurusformat.h and at the top of resources/thesaurus.txt; its
// further parts in resources/thesaurus/, read after it in the order of their names) into a C++
// source holding the same text as Windows-1251 bytes, so the program carries it without reading
// any file. Fails, and writes nothing, if a line of any part breaks the format, or a part is not
// valid UTF-8 or holds a character that Windows-1251 lacks.
#include "core/thesaurusformat.h"
#include "tools/generated_source.h"

int main(int argc, char **argv)
{
    return okved::tools::embedText(argc, argv, "embed_thesaurus", "core/thesaurus_data.h",
                                   "Thesaurus",
                                   [](const std::string &utf8) { okved::parseThesaurus(utf8); });
}

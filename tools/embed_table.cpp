// SPDX-License-Identifier: MIT
//
// embed_table ID INPUT OUTPUT
//
// Turns a table kept in the repository in the program's line layout (UTF-8, one classifier line
// per text line, LF line ends, trailing spaces significant) into a C++ source holding the same
// lines as Windows-1251 bytes joined by '\n', as okved::detail::kTable<ID>Text and its size
// kTable<ID>Size (ID the edition's four-digit id), so the program carries the table without
// reading any file. Fails, and writes nothing, if the input is not valid UTF-8 or holds a
// character that Windows-1251 lacks.
#include "tools/generated_source.h"

#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    const std::string id = argc == 4 ? argv[1] : "";
    if (id.size() != 4 || id.find_first_not_of("0123456789") != std::string::npos) {
        std::cerr << "usage: embed_table ID INPUT OUTPUT\n";
        return 2;
    }
    return okved::tools::embedText(argc - 1, argv + 1, "embed_table", "core/editions_data.h",
                                   "Table" + id);
}

// SPDX-License-Identifier: MIT
//
// embed_table INPUT OUTPUT
//
// Turns the classifier as kept in the repository (UTF-8, one classifier line per text line, LF
// line ends, trailing spaces significant) into a C++ source holding the same lines as
// Windows-1251 bytes joined by '\n', so the program carries the table without reading any file.
// Fails, and writes nothing, if the input is not valid UTF-8 or holds a character that
// Windows-1251 lacks.
#include "tools/generated_source.h"

int main(int argc, char **argv)
{
    return okved::tools::embedText(argc, argv, "embed_table", "core/table_data.h", "Table");
}

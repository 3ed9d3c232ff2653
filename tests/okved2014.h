// SPDX-License-Identifier: MIT
#pragma once

#include "core/encoding.h"
#include "core/table.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

// OK 029-2014 as the search tests read it until the program carries it: the tab-separated table
// of the shared data (section, code, name; UTF-8) in the built-in table's layout, a space, the
// code up to column 10 and the name from column 11, Windows-1251. Section rows have no code and
// are left out.
inline const okved::ClassifierTable &table2014()
{
    static const std::string text = [] {
        std::ifstream in(OKVED_2014_SOURCE, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot read " OKVED_2014_SOURCE);
        std::string row;
        std::getline(in, row); // the header
        std::string lines;
        while (std::getline(in, row)) {
            const std::size_t codeAt = row.find('\t') + 1;
            const std::size_t nameAt = row.find('\t', codeAt) + 1;
            if (codeAt == 0 || nameAt == 0 || nameAt == codeAt + 1)
                continue;
            std::string line = " " + row.substr(codeAt, nameAt - 1 - codeAt);
            line.resize(10, ' ');
            lines += line + row.substr(nameAt) + "\n";
        }
        const std::optional<std::string> cp1251 = okved::utf8ToCp1251Exact(lines);
        if (!cp1251)
            throw std::runtime_error(OKVED_2014_SOURCE " has no Windows-1251 form");
        return *cp1251;
    }();
    static const okved::ClassifierTable table(text);
    return table;
}

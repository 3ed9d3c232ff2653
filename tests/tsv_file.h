// SPDX-License-Identifier: MIT
#pragma once

#include "cp1251.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The rows of a UTF-8 tab-separated data file after its header line, every field in
// Windows-1251, as the program carries its texts. Throws when the file cannot be read.
inline std::vector<std::vector<std::string>> readTsvRows(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        while (true) {
            const std::size_t end = line.find('\t', start);
            fields.push_back(cp1251(line.substr(start, end - start)));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace okved {

class ClassifierTable;

// The question DecodeCodes asks of the table (which is the first line holding " code "?)
// answered from a map built once instead of a scan: for batches, where the work grows with the
// input. Every run of dots and digits that stands between two spaces in a line is a key, leading
// to the first line that holds it; that is all a code framed by spaces can ever be found as.
class CodeIndex {
public:
    // Reads every line once; the index refers to the table's text, which must outlive it.
    explicit CodeIndex(const ClassifierTable &table);

    // The first line holding " code ", or an empty view; the same line as a scan from the first
    // line would find. `code` is a run of dots and ASCII digits (as CodeSplitter gives them).
    std::string_view firstLineHolding(std::string_view code) const;

    // No longer code is in the table, so a longer one need not be held to know it matches nothing.
    std::size_t longestCode() const { return m_longestCode; }

private:
    std::unordered_map<std::string_view, std::string_view> m_lines;
    std::size_t m_longestCode = 0;
};

// DecodeCodes answered from the index: the same result as the scan's for every input.
void DecodeCodes(std::string_view input, const CodeIndex &index, std::string &result);

} // namespace okved

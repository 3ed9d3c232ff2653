// SPDX-License-Identifier: MIT
#pragma once

#include "cli/io.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace okved::cli {

// A typed code gathered from the parts TypedInput reports, while it is no longer than `longest`
// (no code of the table is longer). Code characters need no escaping in any format, so a longer
// one, a miss whatever else comes, goes out as it comes, however long: memory stays flat.
class GatheredCode {
public:
    explicit GatheredCode(std::size_t longest) : m_longest(longest) {}

    // Adds a part; the part that makes the code too long first has `writeStart()` called, then
    // what was gathered and the part written to `out`, as is every later part of the code.
    template <class WriteStart>
    void add(std::string_view part, StandardOutput &out, WriteStart writeStart)
    {
        if (m_tooLong) {
            out.write(part);
            return;
        }
        if (m_code.size() + part.size() <= m_longest) {
            m_code.append(part);
            return;
        }
        m_tooLong = true;
        writeStart();
        out.write(m_code);
        out.write(part);
        m_code.clear();
    }

    // Whether the code has gone out as it came, too long to be one.
    bool tooLong() const { return m_tooLong; }
    // The code gathered, when it is not too long.
    const std::string &code() const { return m_code; }
    // Makes ready for the next code.
    void clear()
    {
        m_code.clear();
        m_tooLong = false;
    }

private:
    std::size_t m_longest;
    std::string m_code;
    bool m_tooLong = false;
};

} // namespace okved::cli

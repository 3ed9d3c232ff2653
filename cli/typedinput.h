// SPDX-License-Identifier: MIT
#pragma once

#include "core/utils.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace okved::cli {

// Typed text (Windows-1251) that arrives in pieces of any size, split into codes as the lookup
// splits it: the whole input as one typed text, or every line of it on its own. It tells a
// handler what it meets: handler.codePart(part) for each part of a code (a code may be cut
// between two pieces), handler.codeEnd() once the code is over, and, per line only,
// handler.lineEnd() after each line's last code. It holds nothing of the input itself.
template <class Handler> class TypedInput {
public:
    TypedInput(Handler &handler, bool perLine) : m_handler(handler), m_perLine(perLine) {}

    void feed(std::string_view cp1251)
    {
        if (!m_anyTyped)
            m_anyTyped = !trimmed(cp1251).empty();
        if (!m_perLine) {
            m_splitter.feed(cp1251, m_handler);
            return;
        }
        while (!cp1251.empty()) {
            m_lineOpen = true;
            const std::size_t end = cp1251.find('\n');
            m_splitter.feed(cp1251.substr(0, end), m_handler);
            if (end == std::string_view::npos)
                break;
            endLine();
            cp1251.remove_prefix(end + 1);
        }
    }

    // Ends the input: the last code, and the last line if it had no line break.
    void finish()
    {
        if (!m_perLine)
            m_splitter.finish(m_handler);
        else if (m_lineOpen)
            endLine();
    }

    // Whether the input so far held anything but spaces and control characters.
    bool anyTyped() const { return m_anyTyped; }
    // The line being read, from 1.
    std::size_t lineNumber() const { return m_lineNumber; }

private:
    void endLine()
    {
        m_splitter.finish(m_handler);
        m_handler.lineEnd();
        ++m_lineNumber;
        m_lineOpen = false;
    }

    Handler &m_handler;
    const bool m_perLine;
    CodeSplitter m_splitter;
    std::size_t m_lineNumber = 1;
    bool m_lineOpen = false;
    bool m_anyTyped = false;
};

} // namespace okved::cli

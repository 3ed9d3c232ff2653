// SPDX-License-Identifier: MIT
#include "cli/textencoding.h"

namespace okved::cli {

void Utf8Check::feed(std::string_view bytes)
{
    for (const char c : bytes) {
        if (!m_valid)
            return;
        const auto byte = static_cast<unsigned char>(c);
        if (m_due > 0) {
            if (byte < m_low || byte > m_high) {
                m_valid = false;
                return;
            }
            --m_due;
            m_low = 0x80;
            m_high = 0xBF;
            continue;
        }
        if (byte < 0x80)
            continue;
        m_anyNonAscii = true;
        if (byte >= 0xC2 && byte <= 0xDF) {
            m_due = 1;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            m_due = 2;
            if (byte == 0xE0)
                m_low = 0xA0; // no overlong form
            else if (byte == 0xED)
                m_high = 0x9F; // no surrogate
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            m_due = 3;
            if (byte == 0xF0)
                m_low = 0x90;
            else if (byte == 0xF4)
                m_high = 0x8F; // nothing past U+10FFFF
        } else {
            m_valid = false; // a continuation byte alone, an overlong lead, or past F4
        }
    }
}

} // namespace okved::cli

// SPDX-License-Identifier: MIT
#include "cli/textencoding.h"

#include <cstdint>
#include <cstring>

namespace okved::cli {

void Utf8Check::feed(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (!m_valid)
            return;
        // Most of a file is ASCII: eight bytes of it are passed over at once.
        while (m_due == 0 && bytes.size() - at >= 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, bytes.data() + at, sizeof eight);
            if (eight & 0x8080808080808080ull)
                break;
            at += 8;
        }
        if (at == bytes.size())
            return;
        const auto byte = static_cast<unsigned char>(bytes[at]);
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

// SPDX-License-Identifier: MIT
#pragma once

#include "core/encoding.h"

#include <stdexcept>
#include <string>
#include <string_view>

// Test sources are UTF-8; the table and the lookup speak Windows-1251.
inline std::string cp1251(std::string_view utf8)
{
    const std::optional<std::string> bytes = okved::utf8ToCp1251Exact(utf8);
    if (!bytes)
        throw std::invalid_argument("test text has no Windows-1251 form");
    return *bytes;
}

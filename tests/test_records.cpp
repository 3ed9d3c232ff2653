// SPDX-License-Identifier: MIT
// The fields of okved's records: JSON strings must be valid for every character the table could
// hold, and a TSV field must never hold a tab or a line break.
#include "cli/records.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string json(std::string_view utf8)
{
    std::string out = "x";
    okved::cli::appendJsonString(utf8, out);
    return out.substr(1);
}

TEST(JsonString, EscapesWhatJsonForbids)
{
    EXPECT_EQ(json(""), "\"\"");
    EXPECT_EQ(json("Издание газет "), "\"Издание газет \"");
    EXPECT_EQ(json("a\"b\\c/d"), "\"a\\\"b\\\\c/d\"");
    EXPECT_EQ(json("\b\f\n\r\t"), "\"\\b\\f\\n\\r\\t\"");
    EXPECT_EQ(json(std::string("\0\x01\x1f\x7f", 4)), "\"\\u0000\\u0001\\u001f\x7f\"");
}

TEST(JsonString, WritesEveryOtherCharacterAsItStands)
{
    // Every control character becomes a six-character escape or a two-character one; nothing
    // else changes, and no raw byte below 0x20 is left.
    for (int c = 0; c < 0x80; ++c) {
        const std::string escaped = json(std::string(1, static_cast<char>(c)));
        const std::string inner = escaped.substr(1, escaped.size() - 2);
        if (c < 0x20)
            EXPECT_TRUE(inner.size() == 6 || inner.size() == 2) << c;
        else if (c == '"' || c == '\\')
            EXPECT_EQ(inner, std::string("\\") + static_cast<char>(c));
        else
            EXPECT_EQ(inner, std::string(1, static_cast<char>(c)));
        for (const char b : inner)
            EXPECT_GE(static_cast<unsigned char>(b), 0x20) << c;
    }
}

TEST(TsvField, TurnsControlCharactersIntoSpacesAndConvertsToUtf8)
{
    std::string out;
    okved::cli::appendTsvField("\xC8\xE7\xE4\xE0\xED\xE8\xE5\ta\nb\r\x01", out);
    EXPECT_EQ(out, "Издание a b  ");
}

} // namespace

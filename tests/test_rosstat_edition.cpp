// SPDX-License-Identifier: MIT
// The reading of Rosstat's file of OK 029-2014 that the build generates the edition from: what it
// mends, and that it refuses, with a reason, a file it cannot trust.
#include "cp1251.h"
#include "tools/rosstat_edition.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using okved::tools::readRosstatEdition;
using okved::tools::RosstatEdition;

// Builds one record with its line feed: record("A", "01", "Растения") gives "A";"01";"Растения".
// Only the name is converted from UTF-8, so letters and codes passed here must be ASCII. Quotes
// within a name are not escaped.
std::string record(std::string_view letter, std::string_view code, std::string_view name)
{
    return "\"" + std::string(letter) + "\";\"" + std::string(code) + "\";\"" + cp1251(name)
        + "\"\n";
}

TEST(RosstatEdition, MendsTabsAndCodeOrderAndKeepsSectionsApart)
{
    // A single space in place of the code makes a record a section heading. 01.2 stands before
    // 01.1 so that the expected order can come only from sorting.
    const std::string file = record("A", " ", "СЕЛЬСКОЕ ХОЗЯЙСТВО") + record("A", "01", "Растения")
        + record("A", "01.2", "Второе") + record("A", "01.1", "Первое \t и\tещё ")
        + record("B", " ", "ДОБЫЧА") + record("B", "05", "Уголь");
    const auto read = readRosstatEdition(file);
    // The message is evaluated only when the assertion fails; std::get would throw if the variant
    // held an edition.
    ASSERT_TRUE(std::holds_alternative<RosstatEdition>(read)) << std::get<std::string>(read);
    const RosstatEdition &edition = std::get<RosstatEdition>(read);
    // The name starts at column 10, after a space, the code and padding. Headings give no line,
    // and the last line has no line feed.
    EXPECT_EQ(edition.tableText(),
              cp1251(" 01       Растения\n 01.1     Первое и ещё\n"
                     " 01.2     Второе\n 05       Уголь"));
    ASSERT_EQ(edition.sections.size(), 2u);
    EXPECT_EQ(edition.sections[0].letter, "A");
    EXPECT_EQ(edition.sections[0].title, cp1251("СЕЛЬСКОЕ ХОЗЯЙСТВО"));
    // Lines count from zero across the whole table and endLine is one past the last: A's three
    // codes are [0, 3), B's one is [3, 4).
    EXPECT_EQ(edition.sections[0].firstLine, 0u);
    EXPECT_EQ(edition.sections[0].endLine, 3u);
    EXPECT_EQ(edition.sections[1].firstLine, 3u);
    EXPECT_EQ(edition.sections[1].endLine, 4u);

    std::string crlf = file;
    // The insertion moves the line feed to at + 1, so the search resumes at at + 2; from at + 1 it
    // would find the same one forever.
    for (std::size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2))
        crlf.insert(at, "\r");
    const auto readCrlf = readRosstatEdition(crlf);
    ASSERT_TRUE(std::holds_alternative<RosstatEdition>(readCrlf));
    EXPECT_EQ(std::get<RosstatEdition>(readCrlf).tableText(), edition.tableText());
}

class RefusesAMalformedFile : public testing::TestWithParam<const char *> {};

TEST_P(RefusesAMalformedFile, SayingWhy)
{
    // The malformed text stands between two valid sections, so the refusal cannot come from a
    // missing beginning or end.
    const std::string file = record("A", " ", "РАЗДЕЛ") + record("A", "01", "Растения") + GetParam()
        + record("Z", " ", "ПОСЛЕДНИЙ") + record("Z", "99", "Итог");
    const auto read = readRosstatEdition(file);
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << GetParam();
    EXPECT_FALSE(std::get<std::string>(read).empty());
}

// Adjacent literals without a comma join into one case. The section cases break one rule each: C
// before B still has rising codes 02 and 03, while B's 00 has its letter in order but falls below
// A's 01.
INSTANTIATE_TEST_SUITE_P(
    Records, RefusesAMalformedFile,
    testing::Values("\"A\";\"01.1\"\n", "\"A\";\"01.1\";\"a\";\"b\"\n", "A;01.1;name\n",
                    "\"A\";\"01.1\";\"say \"hi\"\"\n", "\"A\";\"01.1\";\"\"\n",
                    "\"A\";\"01.1\";\"   \"\n", "\"A\";\"01.1\";\"bell\a\"\n",
                    "\"A\";\"01.1\";\"undefined \x98\"\n", "\"a\";\"01.1\";\"name\"\n",
                    "\"AB\";\"01.1\";\"name\"\n", "\"B\";\"01.1\";\"another section's\"\n",
                    "\"A\";\"1.1\";\"name\"\n", "\"A\";\"01.111\";\"name\"\n",
                    "\"A\";\"01.11.111\";\"name\"\n", "\"A\";\"01,1\";\"name\"\n",
                    "\"A\";\"\";\"name\"\n", "\"A\";\"01\";\"repeated\"\n",
                    "\"A\";\"  \";\"two spaces\"\n", "\n",
                    // Sections out of letter order, repeated, or whose codes interleave.
                    "\"C\";\" \";\"C\"\n\"C\";\"02\";\"c\"\n"
                    "\"B\";\" \";\"B\"\n\"B\";\"03\";\"b\"\n",
                    "\"A\";\" \";\"again\"\n\"A\";\"02\";\"a\"\n",
                    "\"B\";\" \";\"B\"\n\"B\";\"00\";\"before A's\"\n",
                    "\"B\";\" \";\"no codes\"\n"));

TEST(RosstatEdition, RefusesAFileWithoutSections)
{
    EXPECT_TRUE(std::holds_alternative<std::string>(readRosstatEdition("")));
    // A record with a code needs a heading before it.
    EXPECT_TRUE(std::holds_alternative<std::string>(readRosstatEdition("\"A\";\"01\";\"x\"\n")));
}

TEST(RosstatEdition, TakesTheReleaseFromTheFileName)
{
    EXPECT_EQ(okved::tools::releaseFromFileName("rosstat-okved2-20251101.csv"),
              cp1251("ред. на 01.11.2025"));
    EXPECT_EQ(okved::tools::releaseFromFileName("/a/b/rosstat-okved2-20260301.csv"),
              cp1251("ред. на 01.03.2026"));
    // A name that departs from the pattern, even by a seven-digit date or another extension, gives
    // an empty string, not a partial date.
    for (const char *name : {"rosstat-okved2.csv", "rosstat-okved2-2025110.csv", "x20251101.csv",
                             "rosstat-okved2-2025110a.csv", "rosstat-okved2-20251101.tsv", ""})
        EXPECT_EQ(okved::tools::releaseFromFileName(name), "") << name;
}

} // namespace

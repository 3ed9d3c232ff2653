// SPDX-License-Identifier: MIT
#include "core/edition.h"
#include "core/encoding.h"
#include "core/table.h"
#include "cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace {

// Checks the built-in classifier table as data (counts, order, columns, sections, source text),
// then the field readers, the trimming and the Windows-1251 conversion on hand-written input. Most
// tests walk the table's lines and compare them with what codeOf and nameOf read, so an error in
// those readers shows in several tests at once. Literals are written in UTF-8 and converted before
// comparing, because the table's text is Windows-1251. The tests change no shared state and may
// run in any order.
const okved::ClassifierTable &table()
{
    return okved::ClassifierTable::builtIn();
}

// Digits become X and dots stay, so 01.12.31 gives XX.XX.XX and codes of one layout are counted
// together.
std::string shapeOf(std::string_view code)
{
    std::string shape(code);
    std::replace_if(
        shape.begin(), shape.end(), [](char c) { return c >= '0' && c <= '9'; }, 'X');
    return shape;
}

TEST(ClassifierTable, HoldsEveryCodeOnceInAscendingOrder)
{
    ASSERT_EQ(table().count(), 1842u);
    std::map<std::string, int> shapes;
    // Starts empty, which sorts before any code. The strict comparison below then rejects a
    // repeated code as well as a misplaced one; a group such as 01 comes before 01.1 because a
    // prefix sorts first.
    std::string_view previous;
    for (const std::string_view line : table().lines()) {
        const std::string_view code = okved::codeOf(line);
        ++shapes[shapeOf(code)];
        EXPECT_LT(previous, code) << line;
        previous = code;
    }
    // The five counts add up to the 1842 lines asserted above, so a code of any other shape fails
    // the comparison.
    const std::map<std::string, int> expected{
        {"XX", 60}, {"XX.X", 222}, {"XX.XX", 509}, {"XX.XX.X", 734}, {"XX.XX.XX", 317}};
    EXPECT_EQ(shapes, expected);
}

TEST(ClassifierTable, EveryLineHasTheFixedColumnLayout)
{
    // A space, the code, spaces up to column 10, the name from column 11.
    const std::regex layout(R"( ([0-9]{2}(\.[0-9]{1,2}){0,2}) +[^ ].*)");
    for (const std::string_view line : table().lines()) {
        const std::string text(line);
        std::smatch match;
        ASSERT_TRUE(std::regex_match(text, match, layout)) << text;
        EXPECT_LE(match[1].length(), 8) << text;
        // The search starts just past the code. For 01 that is index 3, and the spaces must run up
        // to index 9; an eight-character code leaves a single space there.
        EXPECT_EQ(text.find_first_not_of(' ', 1 + match[1].length()), 10u) << text;
        EXPECT_EQ(okved::codeOf(line), match[1].str());
    }
}

// Each line's record is its code and name as the line's fields read, with the section holding it.
TEST(ClassifierTable, EveryRecordIsItsLinesFieldsInItsSection)
{
    const okved::Edition &ok2001 = okved::Edition::ok2001();
    ASSERT_EQ(table().records().size(), table().count());
    for (std::size_t line = 0; line < table().count(); ++line) {
        const okved::Record &record = table().record(line);
        EXPECT_EQ(record.code, okved::codeOf(table().line(line)));
        EXPECT_EQ(record.name, okved::nameOf(table().line(line)));
        // Fatal, because the next checks dereference the section.
        ASSERT_NE(record.section, nullptr) << record.code;
        EXPECT_TRUE(line >= record.section->firstLine && line < record.section->endLine)
            << record.code;
        // The section must be an element of the edition's own array, not an equal copy elsewhere.
        EXPECT_GE(record.section, ok2001.sections().data());
        EXPECT_LT(record.section, ok2001.sections().data() + ok2001.sections().size());
    }
    EXPECT_THROW(table().record(table().count()), std::out_of_range);

    // A table made without sections has records in none; a section reaching past the end is cut.
    const std::string text = cp1251(" 01       Растениеводство\n 01.1     Зерно\n 02       Лес\n");
    EXPECT_EQ(okved::ClassifierTable(text).record(1).section, nullptr);
    const okved::Section sections[] = {{"A", "A", 0, 2}, {"B", "B", 2, 5}};
    const okved::ClassifierTable grouped(text, sections);
    ASSERT_EQ(grouped.count(), 3u);
    EXPECT_EQ(grouped.record(1).code, "01.1");
    EXPECT_EQ(grouped.record(1).name, cp1251("Зерно"));
    // Addresses are compared: records point into the array handed to the constructor, so that
    // array has to outlive their use.
    EXPECT_EQ(grouped.record(1).section, &sections[0]);
    EXPECT_EQ(grouped.record(2).section, &sections[1]);
}

TEST(ClassifierTable, NoNameHoldsASpaceFramedCode)
{
    // Otherwise a typed code could match inside a name instead of a code field.
    const std::regex framed(R"( [0-9.]+ )");
    for (const std::string_view line : table().lines()) {
        const std::string name(line.substr(10));
        // The added spaces let a code at the very start or end of the name count as framed too.
        EXPECT_FALSE(std::regex_search(" " + name + " ", framed)) << name;
    }
}

TEST(ClassifierTable, CarriesTheRepositoryTextByteForByte)
{
    // Opened as binary so that no line-end translation hides a difference; each carried line gets
    // one newline back, the last one included.
    std::ifstream file(OKVED_TABLE_SOURCE, std::ios::binary);
    ASSERT_TRUE(file) << OKVED_TABLE_SOURCE;
    std::stringstream source;
    source << file.rdbuf();
    std::string carried;
    for (const std::string_view line : table().lines())
        carried += okved::cp1251ToUtf8(line) + '\n';
    EXPECT_EQ(carried, source.str());
}

TEST(ClassifierTable, KnownLines)
{
    EXPECT_EQ(table().line(0),
              cp1251(" 01       СЕЛЬСКОЕ ХОЗЯЙСТВО, ОХОТА И ПРЕДОСТАВЛЕНИЕ УСЛУГ В ЭТИХ ОБЛАСТЯХ"));
    EXPECT_EQ(table().line(1), cp1251(" 01.1     Растениеводство"));
    EXPECT_EQ(table().line(table().count() - 1),
              cp1251(" 99.00    Деятельность    экстерриториальных    организаций"));
    EXPECT_THROW(table().line(table().count()), std::out_of_range);
}

struct ReadingCase {
    const char *line;
    const char *code;
    const char *name;
};

TEST(ClassifierTable, FixedColumnReadings)
{
    // The cases cover a trailing space trimmed from the name, inner runs of spaces kept, and lines
    // too short to have a name, which read as empty instead of throwing.
    const ReadingCase cases[] = {
        {" 01.12.31 Выращивание грибов и грибницы (мицелия)", "01.12.31",
         "Выращивание грибов и грибницы (мицелия)"},
        {" 22.12    Издание газет ", "22.12", "Издание газет"},
        {" 99.00    Деятельность    экстерриториальных    организаций", "99.00",
         "Деятельность    экстерриториальных    организаций"},
        // Column 10 is read by neither: a character there belongs to no field.
        {" 01.12.31XName", "01.12.31", "Name"},
        {" 15", "15", ""},
        {"", "", ""},
    };
    for (const ReadingCase &c : cases) {
        const std::string line = cp1251(c.line);
        EXPECT_EQ(okved::codeOf(line), cp1251(c.code)) << c.line;
        EXPECT_EQ(okved::nameOf(line), cp1251(c.name)) << c.line;
    }
}

TEST(Trimmed, RemovesControlCharactersAndSpacesOnly)
{
    EXPECT_EQ(okved::trimmed("\t\r\n \x01x y\x1f "), "x y");
    EXPECT_EQ(okved::trimmed(" \xA0x\xA0 "), "\xA0x\xA0"); // a no-break space is not trimmed
    EXPECT_EQ(okved::trimmed("  "), "");
}

TEST(Encoding, ConvertsAtTheBoundary)
{
    EXPECT_EQ(okved::utf8ToCp1251("Ёж ё №"), "\xA8\xE6 \xB8 \xB9");
    EXPECT_EQ(okved::cp1251ToUtf8("\xA8\xE6 \xB8 \xB9"), "Ёж ё №");
    // One question mark stands for each character without a Windows-1251 code, however many UTF-8
    // bytes it takes.
    EXPECT_EQ(okved::utf8ToCp1251("a中😀b"), "a??b");
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape before it.
    EXPECT_EQ(okved::utf8ToCp1251("a\xFF\xC3"
                                  "b"),
              "a??b"); // ill-formed UTF-8
    // The exact conversion returns no value where the plain one substitutes a question mark.
    EXPECT_EQ(okved::utf8ToCp1251Exact("a中"), std::nullopt);
    EXPECT_EQ(okved::utf8ToCp1251Exact("a\xFF"), std::nullopt);
    std::string every(256, '\0');
    for (int i = 0; i < 256; ++i)
        every[i] = static_cast<char>(i);
    // 0x98 is unassigned in Windows-1251; ICU maps it to U+0098 and back.
    EXPECT_EQ(okved::utf8ToCp1251Exact(okved::cp1251ToUtf8(every)), every);
}

} // namespace

// SPDX-License-Identifier: MIT
// The explanatory notes as built in: row for row the notes' file, found by code and by section,
// none for a code without a row nor for the 2001 edition, and each read into the lines, lists and
// code references the windows and the command show.
#include "core/edition.h"
#include "core/encoding.h"
#include "core/notes.h"
#include "core/table.h"
#include "cp1251.h"
#include "tsv_file.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using okved::Edition;
using okved::EditionNotes;
using okved::Note;
using okved::NoteLine;
using okved::NoteScope;

const EditionNotes &notes()
{
    const EditionNotes *notes = Edition::ok2014().notes();
    if (!notes)
        throw std::logic_error("OK 029-2014 carries no notes");
    return *notes;
}

// The file's escapes undone: "\n" a line break, "\\" a backslash.
std::string unescaped(const std::string &field)
{
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 1 < field.size()) {
            text += field[i + 1] == 'n' ? '\n' : field[i + 1];
            ++i;
        } else {
            text += field[i];
        }
    }
    return text;
}

TEST(Notes, AreTheFileRowForRow)
{
    const auto rows = readTsvRows(OKVED_NOTES_FILE);
    const auto built = notes().notes();
    ASSERT_EQ(built.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto &row = rows[i];
        ASSERT_EQ(row.size(), 3u);
        const Note &note = built[i];
        EXPECT_EQ(note.code(), row[0]);
        EXPECT_EQ(note.text(), unescaped(row[2])) << row[0];
        const std::string flags = row[1];
        EXPECT_EQ(note.isCut(), flags.find("cut") != std::string::npos) << row[0];
        EXPECT_EQ(note.hasOlderTail(), flags.find("portal-tail") != std::string::npos) << row[0];
        EXPECT_EQ(note.isRestored(), flags.find("restored") != std::string::npos) << row[0];
        EXPECT_EQ(note.isMended(), flags.find("mended") != std::string::npos) << row[0];
        EXPECT_EQ(note.isUnchecked(), flags.find("unchecked") != std::string::npos) << row[0];
        EXPECT_EQ(notes().find(row[0]), &note) << row[0];
    }
}

TEST(Notes, ExistOnlyWhereTheFileHasARow)
{
    std::set<std::string> withNote;
    for (const auto &row : readTsvRows(OKVED_NOTES_FILE))
        withNote.insert(row[0]);
    std::size_t with = 0, without = 0;
    // A record's note is its code's, found in its own edition's notes.
    for (const okved::Record &record : Edition::ok2014().table().records()) {
        const std::string code(record.code);
        if (withNote.contains(code)) {
            ASSERT_NE(record.note(), nullptr) << code;
            EXPECT_EQ(record.note(), notes().find(code)) << code;
            EXPECT_EQ(record.note()->code(), code);
            ++with;
        } else {
            EXPECT_EQ(notes().find(code), nullptr) << code;
            EXPECT_EQ(record.note(), nullptr) << code;
            ++without;
        }
    }
    EXPECT_GT(with, 0u);
    EXPECT_GT(without, 0u);
    for (const char *other : {"F", "T", "U", "", "01.11 ", "1", "99.99.99", "\xFF"})
        EXPECT_EQ(notes().find(other), nullptr) << other;
    EXPECT_EQ(Edition::ok2001().notes(), nullptr);
    // 371 codes are written alike in both editions: none of the 2001 ones has the 2014 note.
    for (const okved::Record &record : Edition::ok2001().table().records())
        ASSERT_EQ(record.note(), nullptr) << record.code;
}

TEST(Notes, TellTheirSourceAndWhatIsOlderOrCut)
{
    const std::string source(notes().sourceLine());
    EXPECT_NE(source.find("ред. 2022 г."), std::string::npos) << source;
    EXPECT_NE(source.find("введённых позже"), std::string::npos) << source;
    const Note *whole = notes().find("01.11");
    const Note *olderTail = notes().find("43.99");
    const Note *cut = notes().find("20.14");
    ASSERT_TRUE(whole && olderTail && cut);
    EXPECT_EQ(notes().sourceLine(*whole), source);
    EXPECT_TRUE(olderTail->hasOlderTail());
    EXPECT_NE(notes().sourceLine(*olderTail).find("2017–2018"), std::string::npos);
    EXPECT_TRUE(cut->isCut());
    EXPECT_TRUE(cut->text().ends_with(cp1251(" …")));
}

// A note's lines in its own layout: paragraphs, headings and the list under each.
TEST(Notes, ReadIntoHeadingsItemsAndParagraphs)
{
    const Note *note = notes().find("01.11");
    ASSERT_NE(note, nullptr);
    const auto lines = note->lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0].kind, NoteLine::Kind::Heading);
    EXPECT_EQ(lines[0].text, cp1251("Эта группировка включает:"));
    EXPECT_TRUE(lines[0].startsParagraph);
    EXPECT_EQ(lines[1].kind, NoteLine::Kind::Item);
    EXPECT_TRUE(lines[1].text.starts_with(cp1251("все формы выращивания")));
    EXPECT_FALSE(lines[1].startsParagraph);
    EXPECT_EQ(lines[1].scope, NoteScope::Includes);
    EXPECT_EQ(lines[2].kind, NoteLine::Kind::Text);
    EXPECT_EQ(lines[3].kind, NoteLine::Kind::Heading);
    EXPECT_TRUE(lines[3].startsParagraph);

    bool excludes = false;
    for (const NoteLine &line : lines) {
        EXPECT_FALSE(line.text.empty());
        if (line.kind == NoteLine::Kind::Heading
            && line.text == cp1251("Эта группировка не включает:"))
            excludes = true;
        if (excludes) {
            EXPECT_EQ(line.scope, NoteScope::Excludes);
        }
    }
    EXPECT_TRUE(excludes);
}

struct ReferenceCase {
    const char *code;
    const char *context; // UTF-8: a line of the code's note that holds it
    std::vector<std::string> references;
};

class NoteReferences : public testing::TestWithParam<ReferenceCase> {};

TEST_P(NoteReferences, AreTheCodesTheLineNames)
{
    const Note *note = notes().find(GetParam().code);
    ASSERT_NE(note, nullptr);
    const std::string context = cp1251(GetParam().context);
    const NoteLine *found = nullptr;
    for (const NoteLine &line : note->lines()) {
        if (line.text.find(context) != std::string_view::npos)
            found = &line;
    }
    ASSERT_NE(found, nullptr) << GetParam().context;
    std::vector<std::string> references;
    for (const okved::NoteReference &reference : found->references) {
        const std::string_view named = found->text.substr(reference.offset, reference.size);
        if (reference.code.size() > 1) { // a section's letter may stand as its Cyrillic look-alike
            EXPECT_EQ(named, reference.code);
        }
        references.emplace_back(reference.code);
    }
    EXPECT_EQ(references, GetParam().references) << okved::cp1251ToUtf8(found->text);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, NoteReferences,
    testing::Values(ReferenceCase{"01.11", "сахарной кукурузы, см. 01.13", {"01.13"}},
                    // Several in a row, one written without its space.
                    ReferenceCase{"46.49.44",
                                  "см. 46.42.11, 46.42.14,46.42.2",
                                  {"46.42.11", "46.42.14", "46.42.2"}},
                    // Two-digit codes after "см." or a word for a grouping, and the list they open.
                    ReferenceCase{"25", "последующих группировок 26-30", {"26", "30"}},
                    // Sections, the Latin letter or its Cyrillic look-alike.
                    ReferenceCase{"56", "см. раздел G", {"G"}},
                    ReferenceCase{"43.3", "см. группировки раздела С (в", {"C"}},
                    // Numbers that are no codes: an age, a date, a code broken by a stray space.
                    ReferenceCase{"86.90", "в возрасте 65 лет", {}},
                    ReferenceCase{"55.30", "85.4 1.91", {}}));

} // namespace

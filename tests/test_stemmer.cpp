// SPDX-License-Identifier: MIT
#include "core/edition.h"
#include "core/encoding.h"
#include "core/notes.h"
#include "core/sharedlibrary.h"
#include "core/stemmer.h"
#include "core/stems_data.h"
#include "core/table.h"
#include "core/wordfold.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>

namespace {

bool stemmerLoaded()
{
    void *handle = dlopen(OKVED_STEMMER_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// First in the file, so that no other test has loaded the stemmer before it looks.
TEST(RussianStemmer, LoadsItsLibraryAtTheFirstStemmerOnly)
{
    EXPECT_FALSE(stemmerLoaded()) << "linked to the program instead of loaded when first needed";
    okved::RussianStemmer stemmer;
    EXPECT_TRUE(stemmerLoaded());
}

TEST(RussianStemmer, StemsWindows1251Words)
{
    okved::RussianStemmer stemmer;
    const struct {
        const char *word;
        const char *stem;
    } cases[] = {
        {"автомобили", "автомоб"},
        {"автомобилей", "автомобил"},
        {"производство", "производств"},
        {"ёлки", "елк"}, // the stemmer folds ё to е itself
        {"и", "и"},      // too short to lose anything
    };
    for (const auto &entry : cases)
        EXPECT_EQ(okved::cp1251ToUtf8(stemmer.stem(okved::utf8ToCp1251(entry.word))), entry.stem)
            << entry.word;
    // A second stemmer shares the loaded library and keeps its own working buffer.
    okved::RussianStemmer other;
    EXPECT_EQ(okved::cp1251ToUtf8(other.stem(okved::utf8ToCp1251("автомобили"))), "автомоб");
    EXPECT_EQ(okved::cp1251ToUtf8(stemmer.stem(okved::utf8ToCp1251("ёлки"))), "елк");
}

// The stems the build took are the stemmer's own, in the order the lookup expects, and they hold
// every word of every name and note: an index of the program's own text stems nothing anew.
TEST(RussianStemmer, KnowsTheBuildsStemsOfEveryWordItCarries)
{
    const okved::KnownStems known{
        okved::detail::kKnownStemText,
        {okved::detail::kKnownStemEntries, okved::detail::kKnownStemsCount}};
    okved::RussianStemmer stemming{okved::KnownStems{}};
    for (std::size_t i = 0; i < known.entries.size(); ++i) {
        const std::string_view word = known.wordOf(known.entries[i]);
        if (i > 0) {
            ASSERT_LT(known.wordOf(known.entries[i - 1]), word) << "out of order at " << i;
        }
        ASSERT_EQ(stemming.stem(word), known.stemOf(word).value_or("(none)"))
            << okved::cp1251ToUtf8(word);
    }
    const auto expectWordsKnown = [&](std::string_view text) {
        okved::forEachWord(text, [&](std::size_t offset, std::size_t length) {
            const std::string word = okved::foldedText(text.substr(offset, length));
            EXPECT_TRUE(word.find_first_not_of("0123456789") == std::string::npos
                        || known.stemOf(word))
                << okved::cp1251ToUtf8(word);
            return true;
        });
    };
    for (const okved::Edition *edition : okved::Edition::all()) {
        for (const okved::Record &record : edition->table().records()) {
            expectWordsKnown(record.name);
            if (const okved::Note *note = record.note())
                expectWordsKnown(note->text());
        }
    }
}

// The error's text, or an empty string when the call did not throw.
template <typename Call> std::string errorOf(Call call)
{
    try {
        call();
    } catch (const std::runtime_error &error) {
        return error.what();
    }
    return {};
}

TEST(SharedLibrary, SaysWhichLibraryOrFunctionIsMissing)
{
    const std::string missing = errorOf([] { okved::SharedLibrary("libokved-absent.so.0"); });
    EXPECT_NE(missing.find("libokved-absent.so.0"), std::string::npos) << missing;
    EXPECT_NE(missing.find("cannot open shared object file"), std::string::npos) << missing;

    const okved::SharedLibrary c("libc.so.6");
    const std::string absent = errorOf([&] { c.function<void()>("sb_stemmer_new"); });
    EXPECT_NE(absent.find("sb_stemmer_new"), std::string::npos) << absent;
    EXPECT_NE(absent.find("libc.so.6"), std::string::npos) << absent;

    const auto length = c.function<decltype(std::strlen)>("strlen");
    EXPECT_EQ(length("окэд"), std::strlen("окэд"));
}

} // namespace

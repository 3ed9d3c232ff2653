// SPDX-License-Identifier: MIT
#include "core/encoding.h"
#include "core/sharedlibrary.h"
#include "core/stemmer.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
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

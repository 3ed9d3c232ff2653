// SPDX-License-Identifier: MIT
// okved's output: whatever is written arrives whole and in order, in writes of any size, through
// the file descriptor it is given; a write that fails is reported, with the system's reason.
#include "cli/io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

std::string contentsOf(std::FILE *file)
{
    std::string text;
    std::rewind(file);
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text.push_back(static_cast<char>(c));
    return text;
}

TEST(StandardOutput, WritesEverythingInOrderWhateverTheSizes)
{
    std::FILE *file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::string expected;
    {
        okved::cli::StandardOutput out(fileno(file));
        // Sizes around the buffer's chunk of 1 MB and far past it, a byte, and nothing.
        for (const std::size_t size : {std::size_t{1}, std::size_t{0}, std::size_t{1024 * 1024 - 1},
                                       std::size_t{1024 * 1024}, std::size_t{3 * 1024 * 1024 + 7},
                                       std::size_t{5}, std::size_t{1024 * 1024 + 1}}) {
            const std::string piece(size, static_cast<char>('a' + expected.size() % 26));
            out.write(piece);
            expected += piece;
        }
        out.writeUtf8("\xC0\xB8"); // Windows-1251 "Аё"
        expected += "Аё";
        out.put('\n');
        expected += '\n';
        out.flush();
        EXPECT_EQ(contentsOf(file), expected);
        out.write("after the flush");
        expected += "after the flush";
        out.flush();
    }
    EXPECT_EQ(contentsOf(file), expected);
    std::fclose(file);
}

TEST(StandardOutput, ReportsAFailedWrite)
{
    // /dev/full refuses every write as a full disk does.
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    okved::cli::StandardOutput out(full);
    out.write("held in the buffer");
    try {
        out.flush();
        ADD_FAILURE() << "the failed write went unreported";
    } catch (const okved::cli::IoError &error) {
        EXPECT_STREQ(error.what(), "write error: No space left on device");
    }
    // A write too big for the buffer goes out at once, and fails at once.
    EXPECT_THROW(out.write(std::string(3 * 1024 * 1024, 'x')), okved::cli::IoError);
    close(full);
}

} // namespace

// SPDX-License-Identifier: MIT
// okved's output thread: chunks handed over arrive whole and in order, and a write that fails is
// reported by the calls after it, with nothing more written.
#include "cli/io.h"
#include "cli/writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string contentsOf(std::FILE *file)
{
    std::string text;
    std::rewind(file);
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text.push_back(static_cast<char>(c));
    return text;
}

TEST(BackgroundWriter, WritesTheChunksWholeAndInTurn)
{
    std::FILE *file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // Two buffers used in turn, as standard output uses them: each is rewritten as soon as the
    // call after the one that handed it over returns.
    std::string buffers[2];
    std::string expected;
    {
        okved::cli::BackgroundWriter writer(fileno(file));
        for (int chunk = 0; chunk < 200; ++chunk) {
            std::string &buffer = buffers[chunk % 2];
            buffer.assign(1000 + 37 * chunk, static_cast<char>('a' + chunk % 26));
            expected += buffer;
            writer.hand(buffer);
        }
        writer.wait();
        EXPECT_EQ(contentsOf(file), expected);
        writer.hand("the last chunk, left to the destructor");
        expected += "the last chunk, left to the destructor";
    }
    EXPECT_EQ(contentsOf(file), expected);
    std::fclose(file);
}

TEST(BackgroundWriter, ReportsAFailedWriteAtEveryCallAfterIt)
{
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // The read end takes no writes: the first chunk fails with EBADF in the thread.
    okved::cli::BackgroundWriter writer(pipeEnds[0]);
    writer.hand("lost");
    for (int call = 0; call < 2; ++call) {
        try {
            writer.wait();
            ADD_FAILURE() << "the failed write went unreported";
        } catch (const okved::cli::IoError &error) {
            EXPECT_STREQ(error.what(), "write error: Bad file descriptor");
        }
    }
    EXPECT_THROW(writer.hand("dropped"), okved::cli::IoError);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

} // namespace

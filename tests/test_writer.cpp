// SPDX-License-Identifier: MIT
// okved's output thread: chunks handed over arrive whole and in order, and a write that fails is
// reported by the calls after it, with nothing more written.
#include "cli/io.h"
#include "cli/writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <system_error>
#include <thread>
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

TEST(BackgroundWriter, WritesAtOnceWhereNoThreadMayStart)
{
    // A child that may start no more processes (root first becomes nobody, as root is exempt)
    // writes two chunks into a pipe; it exits 3 if a thread could start after all.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        if (geteuid() == 0 && setresuid(65534, 65534, 65534) != 0)
            _exit(4);
        const rlimit none{0, 0};
        if (setrlimit(RLIMIT_NPROC, &none) != 0)
            _exit(4);
        try {
            std::thread([] {}).join();
            _exit(3);
        } catch (const std::system_error &) {
        }
        try {
            okved::cli::BackgroundWriter writer(pipeEnds[1]);
            std::string first(5000, 'a');
            writer.hand(first);
            first.assign(5000, 'x'); // written already, so this changes nothing
            writer.hand("and the second");
            writer.wait();
        } catch (...) {
            _exit(5);
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string written;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        written.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: a thread started; 4: no limit set; 5: a throw";
    EXPECT_EQ(written, std::string(5000, 'a') + "and the second");
}

} // namespace

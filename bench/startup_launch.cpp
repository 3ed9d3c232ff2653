// SPDX-License-Identifier: MIT
// Starts a program carrying the first paint probe and reports, on one line, the nanoseconds from
// its exec to its first paint, its peak resident memory up to then and over its whole run, in KiB:
//   startup_launch PROBE_FILE TIMEOUT_SECONDS PROGRAM [ARGUMENT...]
// The clock is read in the child just before exec, and memory is the child's own peak as the
// kernel counts it (the probe's getrusage, and wait4 for the whole run), so neither includes
// this launcher. A program that has not ended
// within the timeout is killed and reported as a failure.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t g_child = 0;

void killChild(int)
{
    if (g_child > 0)
        kill(g_child, SIGKILL);
}

std::int64_t monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool readAll(int fd, void *buffer, size_t size)
{
    auto *bytes = static_cast<char *>(buffer);
    while (size > 0) {
        const ssize_t got = read(fd, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= size_t(got);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: startup_launch PROBE_FILE TIMEOUT_SECONDS PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const char *probeFile = argv[1];
    const unsigned timeoutSeconds = unsigned(std::strtoul(argv[2], nullptr, 10));
    unlink(probeFile);

    int startPipe[2];
    if (pipe2(startPipe, O_CLOEXEC) != 0) {
        std::perror("startup_launch: pipe");
        return 1;
    }
    const pid_t child = fork();
    if (child < 0) {
        std::perror("startup_launch: fork");
        return 1;
    }
    if (child == 0) {
        close(startPipe[0]);
        setenv("OKVED_FIRST_PAINT_PROBE", probeFile, 1);
        const std::int64_t start = monotonicNanoseconds();
        if (write(startPipe[1], &start, sizeof start) != ssize_t(sizeof start))
            _exit(126);
        execv(argv[3], argv + 3);
        std::fprintf(stderr, "startup_launch: cannot start %s: %s\n", argv[3],
                     std::strerror(errno));
        _exit(127);
    }
    close(startPipe[1]);
    g_child = child;

    struct sigaction onAlarm {};
    onAlarm.sa_handler = killChild;
    sigaction(SIGALRM, &onAlarm, nullptr);
    alarm(timeoutSeconds);

    std::int64_t start = 0;
    const bool started = readAll(startPipe[0], &start, sizeof start);
    close(startPipe[0]);

    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("startup_launch: wait");
            return 1;
        }
    }
    alarm(0);
    if (!started || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (WIFSIGNALED(status))
            std::fprintf(stderr, "startup_launch: %s ended by signal %d%s\n", argv[3],
                         WTERMSIG(status),
                         WTERMSIG(status) == SIGKILL ? " (timed out before its first paint?)" : "");
        else
            std::fprintf(stderr, "startup_launch: %s exited with status %d\n", argv[3],
                         WEXITSTATUS(status));
        return 1;
    }

    std::ifstream probe(probeFile);
    std::int64_t painted = 0;
    long peakAtPaint = 0;
    if (!(probe >> painted >> peakAtPaint)) {
        std::fprintf(stderr, "startup_launch: %s wrote no first paint time and memory to %s\n",
                     argv[3], probeFile);
        return 1;
    }
    // ru_maxrss is in KiB on Linux.
    std::printf("%lld %ld %ld\n", static_cast<long long>(painted - start), peakAtPaint,
                usage.ru_maxrss);
    return 0;
}

// SPDX-License-Identifier: MIT
#include "cli/writer.h"

#include "cli/io.h"

#include <cerrno>
#include <chrono>
#include <pthread.h>
#include <sched.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace okved::cli {
namespace {

// Writes all of `bytes` to `fd`, again where the system took only part or was interrupted: 0,
// or the errno of the write that failed.
int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// How long a thread that waits on the other keeps looking before it sleeps: longer than either
// takes over a chunk. Two threads that sleep and wake each other are woken on the CPU of the one
// that woke them as often as not, where they take turns instead of working side by side: a batch
// to a file then takes the sum of the two times again.
constexpr std::chrono::microseconds kSpinFor{2000};

// Waits until `done`, for at most kSpinFor, yielding meanwhile: where both threads have one CPU
// between them, the other runs at once.
template <typename Done> void spinUntil(Done done)
{
    const auto until = std::chrono::steady_clock::now() + kSpinFor;
    for (unsigned turn = 1; !done(); ++turn) {
        std::this_thread::yield();
        if (turn % 16 == 0 && std::chrono::steady_clock::now() > until)
            return;
    }
}

// Moves the calling thread off `cpu` where it may run elsewhere, then lets it run wherever it
// could before: a new thread starts on the CPU of the thread that made it, and would share it
// with that one, both busy, until the system moved one of them, a good part of a batch later.
void leaveCpu(int cpu)
{
    cpu_set_t allowed;
    if (cpu < 0 || pthread_getaffinity_np(pthread_self(), sizeof allowed, &allowed) != 0)
        return;
    if (sched_getcpu() != cpu || !CPU_ISSET(cpu, &allowed) || CPU_COUNT(&allowed) < 2)
        return;
    cpu_set_t others = allowed;
    CPU_CLR(cpu, &others);
    if (pthread_setaffinity_np(pthread_self(), sizeof others, &others) == 0)
        pthread_setaffinity_np(pthread_self(), sizeof allowed, &allowed);
}

} // namespace

BackgroundWriter::~BackgroundWriter()
{
    if (!m_thread.joinable())
        return;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_chunk.empty(); });
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void BackgroundWriter::hand(std::string_view chunk)
{
    spinUntil([this] { return !m_inHand.load(std::memory_order_acquire); });
    std::unique_lock lock(m_mutex);
    waitForNoChunk(lock);
    if (chunk.empty())
        return;
    if (!m_thread.joinable() && !m_noThread) {
        try {
            m_starterCpu = sched_getcpu();
            m_thread = std::thread(&BackgroundWriter::run, this);
        } catch (const std::system_error &) {
            m_noThread = true;
        }
    }
    if (m_noThread) {
        writeHere(chunk);
        return;
    }
    m_chunk = chunk;
    m_inHand.store(true, std::memory_order_release);
    lock.unlock();
    m_changed.notify_all();
}

void BackgroundWriter::writeNow(std::string_view chunk)
{
    std::unique_lock lock(m_mutex);
    waitForNoChunk(lock);
    writeHere(chunk);
}

// With the lock held and no chunk in hand.
void BackgroundWriter::writeHere(std::string_view chunk)
{
    if (const int error = writeAll(m_fd, chunk)) {
        m_error = error;
        throw IoError(IoError::Kind::Write, error);
    }
}

void BackgroundWriter::wait()
{
    std::unique_lock lock(m_mutex);
    waitForNoChunk(lock);
}

void BackgroundWriter::waitForNoChunk(std::unique_lock<std::mutex> &lock)
{
    m_changed.wait(lock, [this] { return m_chunk.empty(); });
    if (m_error != 0)
        throw IoError(IoError::Kind::Write, m_error);
}

void BackgroundWriter::run()
{
    leaveCpu(m_starterCpu);
    std::unique_lock lock(m_mutex);
    while (true) {
        lock.unlock();
        spinUntil([this] {
            return m_inHand.load(std::memory_order_acquire)
                || m_stopping.load(std::memory_order_acquire);
        });
        lock.lock();
        m_changed.wait(lock, [this] { return !m_chunk.empty() || m_stopping; });
        if (m_chunk.empty())
            return;
        const std::string_view chunk = m_chunk;
        const bool failedBefore = m_error != 0;
        lock.unlock();
        const int error = failedBefore ? 0 : writeAll(m_fd, chunk);
        lock.lock();
        if (error != 0)
            m_error = error;
        m_chunk = {};
        m_inHand.store(false, std::memory_order_release);
        m_changed.notify_all();
    }
}

} // namespace okved::cli

// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>

namespace okved::cli {

// Writes whole chunks to a file descriptor on a thread of its own, one at a time, so that the
// caller makes the next chunk while the system takes this one: a batch then takes about the
// longer of the two times rather than their sum. The thread starts with the first chunk; where
// the system will not start one (a limit on processes), the chunks are written at once. A
// caller handing a chunk over and the thread waiting for one look again for a while before they
// sleep, so that the two work on two CPUs, not on one by turns.
// Whoever hands a chunk over leaves its bytes untouched until the next call returns. A failed
// write is kept, the chunks after it are dropped, and every call after it throws its IoError.
class BackgroundWriter {
public:
    explicit BackgroundWriter(int fd) : m_fd(fd) {}
    // Lets the chunk in hand be written first.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter &) = delete;
    BackgroundWriter &operator=(const BackgroundWriter &) = delete;

    // Waits until the chunk in hand is written, then hands `chunk` over.
    void hand(std::string_view chunk);
    // Waits until the chunk in hand is written, then writes `chunk` on the calling thread: for a
    // chunk too small to be worth the thread's time.
    void writeNow(std::string_view chunk);
    // Waits until every chunk handed over is written.
    void wait();

private:
    void run();
    void waitForNoChunk(std::unique_lock<std::mutex> &lock);
    void writeHere(std::string_view chunk);

    const int m_fd;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string_view m_chunk; // in hand while not empty
    int m_error = 0;          // errno of the write that failed
    // What a thread looks at before it sleeps: whether m_chunk is in hand, and whether the thread
    // is to end; both change with the lock held.
    std::atomic<bool> m_inHand = false;
    std::atomic<bool> m_stopping = false;
    bool m_noThread = false; // the system would not start it
    int m_starterCpu = -1;   // where the thread was started from
    std::thread m_thread;
};

} // namespace okved::cli

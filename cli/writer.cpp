// SPDX-License-Identifier: MIT
#include "cli/writer.h"

#include "cli/io.h"

#include <cerrno>
#include <system_error>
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
    std::unique_lock lock(m_mutex);
    waitForNoChunk(lock);
    if (chunk.empty())
        return;
    if (!m_thread.joinable() && !m_noThread) {
        try {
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
    std::unique_lock lock(m_mutex);
    while (true) {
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
        m_changed.notify_all();
    }
}

} // namespace okved::cli

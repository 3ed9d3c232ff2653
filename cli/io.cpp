// SPDX-License-Identifier: MIT
#include "cli/io.h"

#include "core/encoding.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace okved::cli {
namespace {

// Input comes in pieces of 64 KB; their answers are many times that, and go out in chunks.
constexpr std::size_t kReadSize = 64 * 1024;

std::string describe(IoError::Kind kind, int error)
{
    return std::string(kind == IoError::Kind::Read ? "read error: " : "write error: ")
        + std::strerror(error);
}

} // namespace

IoError::IoError(Kind kind, int error) : std::runtime_error(describe(kind, error))
{
}

namespace {

// Writes all of `bytes` to `fd`, again where the system took only part or was interrupted.
void writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw IoError(IoError::Kind::Write, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace

StandardOutput::StandardOutput(int fd) : m_fd(fd), m_buffer(new char[kChunk])
{
}

void StandardOutput::writeUtf8(std::string_view cp1251)
{
    m_utf8.clear();
    appendUtf8(cp1251, m_utf8);
    write(m_utf8);
}

// A write that does not fit what is left of the buffer: the buffer goes out full, and so does
// every whole chunk of the rest; what remains starts the buffer again. Whole chunks then start at
// multiples of 1 MB in the file, where the system's cache of it can take them in large pages.
void StandardOutput::writeAround(std::string_view bytes)
{
    while (bytes.size() > kChunk - m_used) {
        const std::size_t fits = kChunk - m_used;
        std::memcpy(m_buffer.get() + m_used, bytes.data(), fits);
        m_used = kChunk;
        bytes.remove_prefix(fits);
        flush();
    }
    write(bytes);
}

void StandardOutput::flush()
{
    const std::string_view buffered(m_buffer.get(), m_used);
    m_used = 0;
    writeAll(m_fd, buffered);
}

std::string_view StandardInput::read()
{
    m_buffer.resize(kReadSize);
    while (true) {
        const ssize_t got = ::read(STDIN_FILENO, m_buffer.data(), m_buffer.size());
        if (got >= 0)
            return std::string_view(m_buffer.data(), static_cast<std::size_t>(got));
        if (errno != EINTR)
            throw IoError(IoError::Kind::Read, errno);
    }
}

bool StandardInput::wouldWait() const
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return ::poll(&input, 1, 0) != 1;
}

} // namespace okved::cli

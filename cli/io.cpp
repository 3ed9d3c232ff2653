// SPDX-License-Identifier: MIT
#include "cli/io.h"

#include "core/encoding.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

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

// Both buffers in one region that the system may give one huge page: a batch then costs one
// page fault for them, not 512 (about 0.7 ms of a 30 ms run), and its copies fewer TLB misses.
constexpr std::size_t kHugePage = 2 * 1024 * 1024;

char *allocateBuffers(std::size_t size)
{
    void *at = nullptr;
    if (posix_memalign(&at, kHugePage, size) != 0)
        throw std::bad_alloc();
    madvise(at, size, MADV_HUGEPAGE); // only advice: without it, small pages serve as well
    return static_cast<char *>(at);
}

} // namespace

void StandardOutput::Release::operator()(char *buffers) const
{
    std::free(buffers);
}

StandardOutput::StandardOutput(int fd)
    : m_buffers(allocateBuffers(2 * kChunk)), m_buffer(m_buffers.get()), m_spare(m_buffer + kChunk),
      m_writer(fd)
{
}

void StandardOutput::writeUtf8(std::string_view cp1251)
{
    m_utf8.clear();
    appendUtf8(cp1251, m_utf8);
    write(m_utf8);
}

// A write that does not fit what is left of the buffer: the buffer goes out full, and so does
// every whole chunk of the rest; what remains starts the buffer again.
void StandardOutput::writeAround(std::string_view bytes)
{
    while (bytes.size() > kChunk - m_used) {
        const std::size_t fits = kChunk - m_used;
        std::memcpy(m_buffer + m_used, bytes.data(), fits);
        m_used = kChunk;
        bytes.remove_prefix(fits);
        send();
    }
    write(bytes);
}

void StandardOutput::send()
{
    const std::string_view chunk(m_buffer, m_used);
    if (chunk.size() >= kHandedChunk) {
        m_writer.hand(chunk);
        std::swap(m_buffer, m_spare);
    } else if (!chunk.empty()) {
        m_writer.writeNow(chunk);
    }
    m_used = 0;
}

void StandardOutput::flush()
{
    send();
    m_writer.wait();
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

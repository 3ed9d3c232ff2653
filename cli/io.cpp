// SPDX-License-Identifier: MIT
#include "cli/io.h"

#include "core/encoding.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace okved::cli {
namespace {

// Big enough that a system call costs little per byte, small enough that memory stays flat.
constexpr std::size_t kChunk = 64 * 1024;

std::string describe(IoError::Kind kind, int error)
{
    return std::string(kind == IoError::Kind::Read ? "read error: " : "write error: ") + std::strerror(error);
}

} // namespace

IoError::IoError(Kind kind, int error) : std::runtime_error(describe(kind, error)) {}

void StandardOutput::write(std::string_view bytes)
{
    m_buffer.append(bytes);
    flushIfFull();
}

void StandardOutput::put(char c)
{
    m_buffer.push_back(c);
    flushIfFull();
}

void StandardOutput::writeUtf8(std::string_view cp1251)
{
    appendUtf8(cp1251, m_buffer);
    flushIfFull();
}

void StandardOutput::flushIfFull()
{
    if (m_buffer.size() >= kChunk)
        flush();
}

void StandardOutput::flush()
{
    std::string_view pending = m_buffer;
    while (!pending.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, pending.data(), pending.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw IoError(IoError::Kind::Write, errno);
        }
        pending.remove_prefix(static_cast<std::size_t>(written));
    }
    m_buffer.clear();
}

std::string_view StandardInput::read()
{
    m_buffer.resize(kChunk);
    while (true) {
        const ssize_t got = ::read(STDIN_FILENO, m_buffer.data(), m_buffer.size());
        if (got >= 0)
            return std::string_view(m_buffer.data(), static_cast<std::size_t>(got));
        if (errno != EINTR)
            throw IoError(IoError::Kind::Read, errno);
    }
}

} // namespace okved::cli

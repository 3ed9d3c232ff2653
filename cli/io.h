// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace okved::cli {

// A failed read of standard input or write of standard output: the run ends with status 2 and
// "okved: read error: <reason>" or "okved: write error: <reason>".
class IoError : public std::runtime_error {
public:
    enum class Kind { Read, Write };
    IoError(Kind kind, int error);
};

// Standard output (or any file descriptor) through a buffer of its own, every write checked: a
// failed one throws IoError, so a full disk or a closed output ends the run. SIGPIPE keeps its
// default (the run dies of it, as a filter does); when it is ignored, the closed pipe is the write
// error EPIPE.
class StandardOutput {
public:
    // Writes to `fd` (standard output unless told), which it leaves open.
    explicit StandardOutput(int fd = 1);

    // Inline, as a batch writes every answer through here: a copy into the buffer, mostly.
    void write(std::string_view bytes)
    {
        if (bytes.size() > kChunk - m_used) {
            writeAround(bytes);
            return;
        }
        if (!bytes.empty()) // an empty view may hold no pointer, which memcpy may not take
            std::memcpy(m_buffer.get() + m_used, bytes.data(), bytes.size());
        m_used += bytes.size();
    }
    void put(char c) { write(std::string_view(&c, 1)); }
    // Writes Windows-1251 text as UTF-8.
    void writeUtf8(std::string_view cp1251);
    // Hands everything buffered on to the system.
    void flush();

private:
    // Big enough that a system call costs little per byte (a batch of 62 MB goes to a file in 8 %
    // less time through chunks of 1 MB than of 256 KB, in 25 % less than of 64 KB; larger chunks
    // gain nothing more), small enough that memory stays flat.
    static constexpr std::size_t kChunk = 1024 * 1024;

    void writeAround(std::string_view bytes);

    const int m_fd;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;
    std::string m_utf8;
};

// Standard input read in pieces, every read checked: a failed one throws IoError.
class StandardInput {
public:
    // The next bytes, empty once the input has ended. The view lasts until the next read.
    std::string_view read();
    // Whether the next read would wait for input to come: from a person typing, or from a
    // program still at work. A file never makes it wait.
    bool wouldWait() const;

private:
    std::string m_buffer;
};

} // namespace okved::cli

// SPDX-License-Identifier: MIT
#pragma once

#include "cli/writer.h"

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

// Standard output through a buffer of its own, every write checked: a failed one throws IoError,
// so a full disk or a closed output ends the run (a chunk handed to the writer thread reports
// its failure at the next call). SIGPIPE keeps its default (the run dies of it, as a filter
// does); when it is ignored, the closed pipe is the write error EPIPE.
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
        std::memcpy(m_buffer + m_used, bytes.data(), bytes.size());
        m_used += bytes.size();
    }
    // The same for bytes that at least `kReadable` readable bytes start (past their end, of
    // anything): copied in one size whatever their own, with no branch on it, which varies from
    // answer to answer. What is copied past their end is left outside the bytes in use.
    template <std::size_t kReadable> void writeAhead(std::string_view bytes)
    {
        static_assert(kReadable <= kChunk);
        if (bytes.size() <= kReadable && m_used <= kChunk - kReadable) {
            std::memcpy(m_buffer + m_used, bytes.data(), kReadable);
            m_used += bytes.size();
            return;
        }
        write(bytes);
    }
    void put(char c) { write(std::string_view(&c, 1)); }
    // Writes Windows-1251 text as UTF-8.
    void writeUtf8(std::string_view cp1251);
    // Hands everything buffered on to the system: a big chunk through the writer thread, so that
    // the caller goes on meanwhile, a small one (a person's answer, say) at once.
    void send();
    // The same, and waits until all of it is written.
    void flush();

private:
    // Big enough that a system call and a wake of the writer thread cost little per byte (a batch
    // of 62 MB goes to a file in 8 % less time through chunks of 1 MB than of 256 KB, in 25 % less
    // than of 64 KB; larger chunks gain nothing more), small enough that memory stays flat. Whole
    // chunks then start at multiples of 1 MB in the file, where the system's cache of it can take
    // them in large pages: 62 MB are written in 20 % less time than in chunks 256 bytes shorter.
    static constexpr std::size_t kChunk = 1024 * 1024;
    // From this size on, a chunk is worth the writer thread's time.
    static constexpr std::size_t kHandedChunk = 64 * 1024;

    void writeAround(std::string_view bytes);

    struct Release {
        void operator()(char *buffers) const;
    };
    std::unique_ptr<char, Release> m_buffers; // both buffers, a chunk each
    char *m_buffer;
    char *m_spare; // filled while the writer thread writes the other
    std::size_t m_used = 0;
    std::string m_utf8;
    BackgroundWriter m_writer; // last, so that it lets its chunk be written before the buffers go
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

// SPDX-License-Identifier: MIT
// What the okved fuzzers share: an output that is a file in memory, read back after the run.
#pragma once

#include "cli/io.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Ends the run, after saying what was wrong with `output`, unless `condition` holds.
inline void require(bool condition, std::string_view output = {})
{
    if (condition)
        return;
    std::fprintf(stderr, "unexpected output: [%.*s]\n", static_cast<int>(output.size()),
                 output.data());
    std::abort();
}

// A file in memory for okved's output, emptied for each run.
class MemoryFile {
public:
    MemoryFile() : m_fd(memfd_create("okved-fuzz", 0)) { require(m_fd >= 0); }
    ~MemoryFile() { close(m_fd); }
    MemoryFile(const MemoryFile &) = delete;
    MemoryFile &operator=(const MemoryFile &) = delete;

    int fd() const { return m_fd; }
    void empty() { require(ftruncate(m_fd, 0) == 0 && lseek(m_fd, 0, SEEK_SET) == 0); }
    std::string contents() const
    {
        std::string text;
        char buffer[65536];
        for (off_t at = 0;;) {
            const ssize_t got = pread(m_fd, buffer, sizeof buffer, at);
            require(got >= 0);
            if (got == 0)
                return text;
            text.append(buffer, static_cast<std::size_t>(got));
            at += got;
        }
    }

private:
    int m_fd;
};

// Feeds `input` to `decoder` in pieces whose sizes the `sizes` bytes choose (1 to 64 each, in
// turn), then finishes it.
template <class Decoder>
void feedInPieces(Decoder &decoder, std::string_view input, std::string_view sizes)
{
    for (std::size_t at = 0, turn = 0; at < input.size(); ++turn) {
        const std::size_t size = sizes.empty()
            ? input.size()
            : 1 + static_cast<unsigned char>(sizes[turn % sizes.size()]) % 64;
        decoder.feed(input.substr(at, size));
        at += size;
    }
    decoder.finish();
}

// The lines of `text`, each without its LF; a last one without an LF counts too.
inline std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

inline std::size_t countOf(std::string_view text, char c)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

} // namespace fuzz

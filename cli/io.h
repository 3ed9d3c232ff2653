// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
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
// so a full disk or a closed output ends the run at once. SIGPIPE keeps its default (the run dies
// of it, as a filter does); when it is ignored, the closed pipe is the write error EPIPE.
class StandardOutput {
public:
    void write(std::string_view bytes);
    void put(char c);
    // Writes Windows-1251 text as UTF-8.
    void writeUtf8(std::string_view cp1251);
    // Hands everything buffered to the system.
    void flush();

private:
    void flushIfFull();

    std::string m_buffer;
};

// Standard input read in pieces, every read checked: a failed one throws IoError.
class StandardInput {
public:
    // The next bytes, empty once the input has ended. The view lasts until the next read.
    std::string_view read();

private:
    std::string m_buffer;
};

} // namespace okved::cli

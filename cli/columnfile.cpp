// SPDX-License-Identifier: MIT
#include "cli/columnfile.h"

#include "cli/io.h"
#include "cli/textencoding.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace okved::cli {
namespace {

constexpr std::size_t kReadSize = 64 * 1024;
// From a pipe: how far past the first bytes that are not ASCII the encoding is judged, and how much
// plain ASCII is held at most before UTF-8 is taken.
constexpr std::size_t kJudgedPast = 4 * 1024;
constexpr std::size_t kMostHeld = 1024 * 1024;

// The next bytes of `fd` (the file at `path`) into `buffer`; empty at the end. A failed read
// names the file: "FILE: read error: Is a directory".
std::string_view readSome(int fd, std::string &buffer, const std::string &path)
{
    buffer.resize(kReadSize);
    while (true) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got >= 0)
            return std::string_view(buffer.data(), static_cast<std::size_t>(got));
        if (errno != EINTR)
            throw std::runtime_error((path == "-" ? "standard input" : path) + ": "
                                     + IoError(IoError::Kind::Read, errno).what());
    }
}

TextEncoding judged(std::string_view start, const Utf8Check &check, bool whole)
{
    if (start.starts_with(kUtf8Bom))
        return TextEncoding::Utf8;
    return (whole ? check.validWhole() : check.valid()) ? TextEncoding::Utf8 : TextEncoding::Cp1251;
}

// Closes a file the run opened.
struct OpenFile {
    int fd;
    bool own;
    ~OpenFile()
    {
        if (own)
            ::close(fd);
    }
};

// Reads a file that can be read again through once, for its encoding, and goes back to where it
// was; nullopt-like false when it cannot go back.
bool encodingOfSeekable(int fd, const std::string &path, TextEncoding &encoding)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const off_t start = ::lseek(fd, 0, SEEK_CUR);
    if (start < 0)
        return false;
    std::string buffer;
    std::string first;
    Utf8Check check;
    while (check.valid()) {
        const std::string_view piece = readSome(fd, buffer, path);
        if (piece.empty())
            break;
        if (first.size() < kUtf8Bom.size())
            first.append(piece.substr(0, kUtf8Bom.size() - first.size()));
        check.feed(piece);
    }
    encoding = judged(first, check, true);
    if (::lseek(fd, start, SEEK_SET) != start)
        throw IoError(IoError::Kind::Read, errno);
    return true;
}

} // namespace

ColumnFileRead decodeColumnFile(const std::string &path, ColumnAnswers &answers,
                                const ColumnOptions &options, StandardOutput &out)
{
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error(path + ": " + std::strerror(errno));
    const OpenFile file{fd, !standardInput};

    std::string buffer;
    std::string held; // from a pipe: what came before the encoding was told
    TextEncoding encoding = TextEncoding::Utf8;
    bool ended = false;
    if (!encodingOfSeekable(fd, path, encoding)) {
        Utf8Check check;
        std::size_t judgedUpTo = kMostHeld;
        while (held.size() < judgedUpTo) {
            const std::string_view piece = readSome(fd, buffer, path);
            if (piece.empty()) {
                ended = true;
                break;
            }
            const bool asciiBefore = !check.anyNonAscii();
            check.feed(piece);
            if (asciiBefore && check.anyNonAscii())
                judgedUpTo = held.size() + piece.size() + kJudgedPast;
            held.append(piece);
            if (!check.valid())
                break;
        }
        encoding = judged(held, check, ended);
    }

    ColumnDecoder decoder(answers, options, encoding, out);
    decoder.feed(held);
    held = std::string();
    while (!ended) {
        const std::string_view piece = readSome(fd, buffer, path);
        if (piece.empty())
            break;
        decoder.feed(piece);
    }
    decoder.finish();
    return {decoder.rows(), decoder.anyKnown()};
}

} // namespace okved::cli

// SPDX-License-Identifier: MIT
#include "tools/generated_source.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace okved::tools {

// Gives the generators their file and text handling: bytes are read whole, cut into views, spelled
// as C++ literals and written through a temporary file. cStringView and writeLinesAsLiterals both
// rest on cLiteral, and splitLines on splitAt. I/O failure comes back as a value: nullopt means no
// contents from readWholeFile but success from writeWholeFile. The split views point into the
// caller's text, which must outlive them.
std::optional<std::string> readWholeFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::stringstream contents;
    contents << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return contents.str();
}

// Octal escapes are at most three digits long, so no following character can extend one; '?' is
// escaped so that no two of them start a trigraph.
std::string cLiteral(std::string_view bytes)
{
    std::string literal = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\' && c != '?') {
            literal += c;
        } else {
            // Room for the backslash, three digits and the ending NUL. The unsigned byte keeps the
            // value at 0377 or below; a sign-extended char would need more digits.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
            literal += escaped;
        }
    }
    literal += '"';
    return literal;
}

std::string cStringView(std::string_view bytes)
{
    return "std::string_view(" + cLiteral(bytes) + ", " + std::to_string(bytes.size()) + ")";
}

void writeLinesAsLiterals(std::ostream &out, std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // The newline stays with its line, so a two-line text gives two literals, which the
        // compiler joins again.
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        out << cLiteral(text.substr(start, next - start)) << '\n';
        start = next;
    }
    if (text.empty())
        out << "\"\"\n";
}

std::optional<std::string> writeWholeFile(const std::string &path, std::string_view contents)
{
    const std::string temporary = path + ".part";
    // A write the disk cuts short fails at the flush at the latest; errno then says why.
    errno = 0;
    std::optional<std::string> failure;
    {
        // The inner scope closes the file before it is renamed or removed. A failed open also
        // shows at the flush.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        if (!file.flush())
            failure = std::strerror(errno ? errno : EIO);
    }
    if (!failure) {
        std::error_code error;
        std::filesystem::rename(temporary, path, error);
        if (!error)
            return std::nullopt;
        failure = error.message();
    }
    std::remove(temporary.c_str());
    return failure;
}

std::vector<std::string_view> splitAt(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // For the last piece end is npos, and substr cuts the oversized count to what is left.
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return pieces;
        start = end + 1;
    }
}

std::vector<std::string_view> splitLines(std::string_view text)
{
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    // splitAt would return one empty piece for empty text.
    if (text.empty())
        return {};
    return splitAt(text, '\n');
}

} // namespace okved::tools

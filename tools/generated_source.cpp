// SPDX-License-Identifier: MIT
#include "tools/generated_source.h"

#include "core/encoding.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace okved::tools {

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
    if (text.empty())
        return {};
    return splitAt(text, '\n');
}

std::string readOrThrow(const std::string &path)
{
    std::optional<std::string> bytes = readWholeFile(path);
    if (!bytes)
        throw Failure{"cannot read " + path};
    return std::move(*bytes);
}

namespace {

int runGenerator(int argc, char **argv, std::string_view tool, std::string_view usage,
                 bool argumentsFit, const std::function<std::string()> &generate)
{
    if (!argumentsFit) {
        std::cerr << "usage: " << tool << ' ' << usage << " OUTPUT\n";
        return 2;
    }
    const std::string output = argv[argc - 1];
    try {
        if (const auto reason = writeWholeFile(output, generate()))
            throw Failure{"cannot write " + output + ": " + *reason};
    } catch (const Failure &failure) {
        std::cerr << tool << ": " << failure.message << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int runCheckingGenerator(int argc, char **argv, std::string_view tool, std::string_view usage,
                         int arguments, std::string (*generate)(char **argv))
{
    return runGenerator(argc, argv, tool, usage, argc == arguments + 2,
                        [&] { return generate(argv); });
}

int runCheckingGenerator(int argc, char **argv, std::string_view tool, std::string_view usage,
                         int leastArguments, std::string (*generate)(int arguments, char **argv))
{
    return runGenerator(argc, argv, tool, usage, argc >= leastArguments + 2,
                        [&] { return generate(argc - 2, argv); });
}

std::vector<std::vector<std::string_view>> readTsv(const std::string &path, std::string_view text,
                                                   std::string_view header, std::size_t columns)
{
    const std::vector<std::string_view> lines = splitLines(text);
    if (lines.empty() || lines.front() != header)
        throw Failure{path + ": the first line is not \"" + std::string(header) + "\""};
    std::vector<std::vector<std::string_view>> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        rows.push_back(splitAt(lines[i], '\t'));
        if (rows.back().size() != columns)
            throw Failure{path + ": line " + std::to_string(i + 1) + " has not "
                          + std::to_string(columns) + " fields"};
    }
    return rows;
}

std::vector<std::string> codesOf2001(const std::string &path, std::string_view text)
{
    std::vector<std::string> codes;
    for (const std::string_view line : splitLines(text)) {
        std::string_view field = line.substr(0, 9);
        const std::size_t first = field.find_first_not_of(' ');
        if (first == std::string_view::npos)
            throw Failure{path + ": a line without a code"};
        field = field.substr(first, field.find_last_not_of(' ') - first + 1);
        codes.emplace_back(field);
    }
    return codes;
}

int embedText(int argc, char **argv, std::string_view tool, std::string_view header,
              std::string_view name, void (*check)(const std::string &utf8))
{
    if (argc < 3) {
        std::cerr << "usage: " << tool << " INPUT... OUTPUT\n";
        return 2;
    }
    const auto fail = [&](const std::string &why) {
        std::cerr << tool << ": " << why << '\n';
        return 1;
    };
    std::string joined;
    std::string names;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::optional<std::string> source = readWholeFile(argv[i]);
        if (!source)
            return fail(std::string("cannot read ") + argv[i]);
        if (check) {
            try {
                check(*source);
            } catch (const std::runtime_error &error) {
                return fail(std::string(argv[i]) + ": " + error.what());
            }
        }
        const std::optional<std::string> text = utf8ToCp1251Exact(*source);
        if (!text)
            return fail(std::string(argv[i]) + " does not convert exactly to Windows-1251");
        if (!joined.empty() && joined.back() != '\n')
            joined += '\n';
        joined += *text;
        names += (names.empty() ? "" : ", ") + std::filesystem::path(argv[i]).filename().string();
    }
    const std::string output = argv[argc - 1];

    std::ostringstream out;
    out << "// Generated by tools/" << tool << " from " << names << ". Do not edit.\n"
        << "#include \"" << header << "\"\n\n"
        << "namespace okved::detail {\n"
        << "extern const char k" << name << "Text[] =\n";
    writeLinesAsLiterals(out, joined);
    out << ";\nextern const std::size_t k" << name << "Size = " << joined.size() << ";\n"
        << "} // namespace okved::detail\n";
    if (const auto reason = writeWholeFile(output, out.str()))
        return fail("cannot write " + output + ": " + *reason);
    return 0;
}

} // namespace okved::tools

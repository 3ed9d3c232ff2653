// SPDX-License-Identifier: MIT
#pragma once

// What the build's generators share: reading their inputs whole, spelling bytes as C++ string
// literals, and writing a generated source all at once or not at all.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace okved::tools {

// The bytes of the file at `path`, or nullopt when it cannot be read.
std::optional<std::string> readWholeFile(const std::string &path);

// `bytes` as a C++ string literal (quotes included) that holds exactly those bytes whatever they
// are: printable ASCII as itself, everything else as an octal escape.
std::string cLiteral(std::string_view bytes);

// `bytes` as std::string_view(literal, size), which keeps its size even where bytes hold a NUL.
std::string cStringView(std::string_view bytes);

// Writes `text` as one literal per line (each line with its '\n'), so a diff of the generated
// source shows which classifier lines changed.
void writeLinesAsLiterals(std::ostream &out, std::string_view text);

// The whole of a tool that carries UTF-8 text files into the program as Windows-1251 bytes,
// `tool INPUT... OUTPUT`: the inputs' bytes, one after the other, become okved::detail::k<name>Text
// and their count k<name>Size, which `header` declares. `check` sees the UTF-8 text first and may
// refuse it by throwing std::runtime_error. Fails, and writes nothing, when an input cannot be
// read, is refused, is not valid UTF-8 or holds a character that Windows-1251 lacks; returns the
// tool's exit status.
int embedText(int argc, char **argv, std::string_view tool, std::string_view header,
              std::string_view name, void (*check)(const std::string &utf8) = nullptr);

// Replaces the file at `path` with `contents` through a temporary file beside it, so a failed
// write leaves no half-written source for the build to compile and the old file as it was. On
// failure, the system's reason ("File too large").
std::optional<std::string> writeWholeFile(const std::string &path, std::string_view contents);

// The pieces of `text` between `separator`s, empty ones included; at least one.
std::vector<std::string_view> splitAt(std::string_view text, char separator);

// Splits `text` at '\n'; a final '\n' ends the last line rather than starting an empty one.
std::vector<std::string_view> splitLines(std::string_view text);

// What stops a generator that checks its inputs: the message names the file and what is wrong.
struct Failure {
    std::string message;
};

// The bytes of the file at `path`; throws Failure when it cannot be read.
std::string readOrThrow(const std::string &path);

// The rows of a tab-separated file after its header, each with exactly `columns` fields; throws
// Failure when the first line is not `header` or a row has another number of fields.
std::vector<std::vector<std::string_view>> readTsv(const std::string &path, std::string_view text,
                                                   std::string_view header, std::size_t columns);

// The whole of a generator that checks its inputs, `tool ARGS… OUTPUT` with `arguments` ARGS:
// `generate` reads them and makes the source, throwing Failure for what is wrong, and the source
// is written whole to OUTPUT, or nothing is. `usage` names the ARGS. Returns the exit status: 2 for
// a wrong number of arguments, 1 for a failure, said on standard error after the tool's name.
int runCheckingGenerator(int argc, char **argv, std::string_view tool, std::string_view usage,
                         int arguments, std::string (*generate)(char **argv));
// The same for a generator of `leastArguments` ARGS or more: `generate` is given how many.
int runCheckingGenerator(int argc, char **argv, std::string_view tool, std::string_view usage,
                         int leastArguments, std::string (*generate)(int arguments, char **argv));

// The codes of the 2001 table (resources/okved-2001.txt) in its order: columns 1 to 9 of each
// line, without the spaces; throws Failure for a line without a code.
std::vector<std::string> codesOf2001(const std::string &path, std::string_view text);

} // namespace okved::tools

// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes, in pieces of arbitrary sizes, to okved's column mode with options the
// first byte chooses (the field, the delimiter, --header, --bridge, the edition, the encoding):
// every row read comes out once, in order, as its own bytes, then the delimiter and exactly the
// fields added (3, or 6 with the bridge; quoted by the rules), then its own line end; a UTF-8
// byte order mark at the start stays at the start.
#include "cli/column.h"
#include "cli/csvrows.h"
#include "core/edition.h"
#include "core/transitionkey.h"
#include "fuzz_output.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using fuzz::require;
using okved::cli::ColumnOptions;
using okved::cli::RowEnd;
using okved::cli::TextEncoding;

// The rows of the input as CsvRows reads them.
struct Rows {
    struct Row {
        std::string text;
        std::string lineEnd;
        bool openQuote = false;
    };
    std::vector<Row> rows;
    std::string text;
    void rowText(std::string_view piece) { text.append(piece); }
    void field(std::string_view) {}
    void rowEnd(const RowEnd &row)
    {
        rows.push_back({text, std::string(row.lineEnd), row.openQuote});
        text.clear();
    }
};

// Reads `count` added fields at the start of `rest`, each after the delimiter, quoted where it
// holds the delimiter, a quote or a line break; what follows them is left in `rest`.
void readAddedFields(std::string_view &rest, char delimiter, int count)
{
    for (int field = 0; field < count; ++field) {
        require(!rest.empty() && rest.front() == delimiter);
        rest.remove_prefix(1);
        if (!rest.empty() && rest.front() == '"') {
            rest.remove_prefix(1);
            while (true) {
                const std::size_t quote = rest.find('"');
                require(quote != std::string_view::npos);
                rest.remove_prefix(quote + 1);
                if (rest.empty() || rest.front() != '"')
                    break;
                rest.remove_prefix(1);
            }
        } else {
            const std::size_t end = rest.find_first_of(std::string{delimiter, '"', '\r', '\n'});
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
        }
    }
}

} // namespace

// The first byte chooses the options, the next few the piece sizes; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const unsigned choice = data[0];
    const std::string_view all(reinterpret_cast<const char *>(data) + 2, size - 2);
    const std::string_view sizes = all.substr(0, std::min<std::size_t>(data[1] % 8, all.size()));
    const std::string_view input = all.substr(sizes.size());

    ColumnOptions options;
    options.column = choice % 3;
    options.delimiter = ";,\t|"[(choice >> 2) % 4];
    options.header = choice & 0x10;
    options.bridge = choice & 0x20;
    const okved::Edition &edition =
        choice & 0x40 ? okved::Edition::ok2014() : okved::Edition::ok2001();
    const TextEncoding encoding = choice & 0x80 ? TextEncoding::Cp1251 : TextEncoding::Utf8;

    static fuzz::MemoryFile file;
    file.empty();
    {
        okved::cli::StandardOutput out(file.fd());
        okved::cli::ColumnAnswers answers(edition, options);
        okved::cli::ColumnDecoder decoder(answers, options, encoding, out);
        fuzz::feedInPieces(decoder, input, sizes);
        out.flush();
    }
    const std::string output = file.contents();

    std::string_view body = input;
    std::string_view rest = output;
    if (encoding == TextEncoding::Utf8 && body.starts_with(okved::cli::kUtf8Bom)) {
        body.remove_prefix(okved::cli::kUtf8Bom.size());
        require(rest.starts_with(okved::cli::kUtf8Bom));
        rest.remove_prefix(okved::cli::kUtf8Bom.size());
    }
    okved::cli::CsvRows reader(options.delimiter, options.column);
    Rows rows;
    reader.feed(body, rows);
    reader.finish(rows);
    const int added = options.bridge ? 6 : 3;
    for (const Rows::Row &row : rows.rows) {
        require(rest.starts_with(row.text), output);
        rest.remove_prefix(row.text.size());
        readAddedFields(rest, options.delimiter, added);
        require(rest.starts_with(row.lineEnd));
        rest.remove_prefix(row.lineEnd.size());
    }
    require(rest.empty());
    return 0;
}

// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes (Windows-1251 typed text), in pieces of arbitrary sizes, to okved's batch
// decoder in every format, as one text and per line, for each edition. The whole text decodes to
// what the lookup gives for it; per line, the text format has one line out for every line in, and
// every record has its fields (TSV: [LINE] TYPED CODE NAME) or its JSON frame, the line numbers
// never going down.
#include "cli/answers.h"
#include "cli/batch.h"
#include "core/codeindex.h"
#include "core/edition.h"
#include "core/encoding.h"
#include "core/utils.h"
#include "fuzz_output.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using fuzz::require;
using okved::cli::Format;

std::string decoded(const okved::cli::BatchAnswers &answers, bool perLine, std::string_view input,
                    std::string_view sizes, fuzz::MemoryFile &file)
{
    file.empty();
    okved::cli::StandardOutput out(file.fd());
    okved::cli::BatchDecoder decoder(answers, perLine, out);
    fuzz::feedInPieces(decoder, input, sizes);
    out.flush();
    return file.contents();
}

void checkRecords(std::string_view output, Format format, bool perLine)
{
    std::size_t lastLine = 0;
    for (const std::string_view record : fuzz::linesOf(output)) {
        if (format == Format::Tsv) {
            require(fuzz::countOf(record, '\t') == (perLine ? 3u : 2u));
            if (perLine) {
                const std::size_t line =
                    std::stoul(std::string(record.substr(0, record.find('\t'))));
                require(line >= lastLine && line > 0);
                lastLine = line;
            }
        } else {
            require(record.starts_with(perLine ? "{\"line\":" : "{\"typed\":\""));
            require(record.ends_with("\"match\":null}") || record.ends_with("\"}}"));
        }
    }
    require(output.empty() || output.back() == '\n');
}

void checkEdition(const okved::Edition &edition, std::string_view input, std::string_view sizes,
                  fuzz::MemoryFile &file)
{
    static std::vector<std::pair<const okved::Edition *, std::vector<okved::cli::BatchAnswers>>>
        made;
    std::vector<okved::cli::BatchAnswers> *answers = nullptr;
    for (auto &[which, formats] : made) {
        if (which == &edition)
            answers = &formats;
    }
    if (!answers) {
        made.emplace_back(&edition, std::vector<okved::cli::BatchAnswers>());
        answers = &made.back().second;
        for (const Format format : {Format::Text, Format::Tsv, Format::Json})
            answers->emplace_back(edition.table(), format);
    }
    const bool typed = !okved::trimmed(input).empty();

    // The whole text as one: what the lookup gives.
    std::string lookup;
    okved::DecodeCodes(input, edition.codeIndex(), lookup);
    const std::string text = decoded((*answers)[0], false, input, sizes, file);
    require(text == (typed ? okved::cp1251ToUtf8(lookup) + '\n' : std::string()));

    // Per line: one line out for each line in.
    const std::string lines = decoded((*answers)[0], true, input, sizes, file);
    const std::size_t linesIn =
        fuzz::countOf(input, '\n') + (!input.empty() && input.back() != '\n');
    require(fuzz::countOf(lines, '\n') == linesIn);

    for (const std::size_t format : {1u, 2u}) {
        for (const bool perLine : {false, true})
            checkRecords(decoded((*answers)[format], perLine, input, sizes, file),
                         (*answers)[format].format(), perLine);
    }
}

} // namespace

// The first byte says how many of the next bytes choose the piece sizes; the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view all(reinterpret_cast<const char *>(data) + 1, size - 1);
    const std::string_view sizes = all.substr(0, std::min<std::size_t>(data[0] % 8, all.size()));
    const std::string_view input = all.substr(sizes.size());
    static fuzz::MemoryFile file;
    checkEdition(okved::Edition::ok2001(), input, sizes, file);
    checkEdition(okved::Edition::ok2014(), input, sizes, file);
    return 0;
}

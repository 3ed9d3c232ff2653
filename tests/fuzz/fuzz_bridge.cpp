// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes (Windows-1251 typed text), in pieces of arbitrary sizes, to okved's bridge
// decoder in its record formats, as one text and per line, from each edition: every TSV record has
// its seven fields (eight per line, the line numbers never going down) and a KIND of main, also or
// none; every JSON record is one object per line with its counterparts.
#include "cli/bridge.h"
#include "core/edition.h"
#include "core/transitionkey.h"
#include "fuzz_output.h"
#include "tests/builtin_key.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using fuzz::require;
using okved::cli::Format;

void check(const okved::Edition &edition, Format format, bool perLine, std::string_view input,
           std::string_view sizes, fuzz::MemoryFile &file)
{
    // The answers of each edition, format and way of reading, made once for the run.
    static std::unique_ptr<okved::cli::BridgeAnswers> made[2][2][2];
    auto &slot = made[edition.id() == 2014][format == Format::Json][perLine];
    if (!slot)
        slot =
            std::make_unique<okved::cli::BridgeAnswers>(edition, key2001To2014(), format, perLine);
    okved::cli::BridgeAnswers *found = slot.get();
    okved::cli::BridgeAnswers &answers = *found;
    file.empty();
    {
        okved::cli::StandardOutput out(file.fd());
        okved::cli::BridgeDecoder decoder(answers, out);
        fuzz::feedInPieces(decoder, input, sizes);
        out.flush();
    }
    const std::string output = file.contents();
    require(output.empty() || output.back() == '\n');
    std::size_t lastLine = 0;
    for (const std::string_view record : fuzz::linesOf(output)) {
        if (format == Format::Tsv) {
            require(fuzz::countOf(record, '\t') == (perLine ? 7u : 6u), output);
            std::string_view fields = record;
            if (perLine) {
                const std::size_t line =
                    std::stoul(std::string(fields.substr(0, fields.find('\t'))));
                require(line >= lastLine && line > 0);
                lastLine = line;
                fields.remove_prefix(fields.find('\t') + 1);
            }
            // TYPED CODE NAME KIND ...
            std::string_view rest = fields;
            for (int field = 0; field < 3; ++field)
                rest.remove_prefix(rest.find('\t') + 1);
            const std::string_view kind = rest.substr(0, rest.find('\t'));
            require(kind == "main" || kind == "also" || kind == "none");
        } else {
            require(record.starts_with(perLine ? "{\"line\":" : "{\"typed\":\""));
            require(record.find(",\"counterparts\":[") != std::string_view::npos);
            require(record.ends_with("]}"));
        }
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
    for (const okved::Edition *edition : okved::Edition::all()) {
        for (const Format format : {Format::Tsv, Format::Json}) {
            for (const bool perLine : {false, true})
                check(*edition, format, perLine, input, sizes, file);
        }
    }
    return 0;
}

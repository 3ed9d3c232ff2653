// SPDX-License-Identifier: MIT
#include "cli/hits.h"

#include "cli/records.h"
#include "core/encoding.h"

namespace okved::cli {

void appendHit(std::string_view code, std::string_view name, bool everyWord, Format format,
               std::string &out, FoundIn foundIn)
{
    switch (format) {
    case Format::Text:
        appendUtf8(code, out);
        out.push_back('\t');
        appendUtf8(name, out);
        break;
    case Format::Tsv:
        appendTsvField(code, out);
        out.push_back('\t');
        appendTsvField(name, out);
        out.append(everyWord ? "\tevery" : "\tpartial");
        break;
    case Format::Json:
        out.push_back('{');
        appendJsonField("code", code, out);
        out.push_back(',');
        appendJsonField("name", name, out);
        out.append(everyWord ? ",\"every_word\":true" : ",\"every_word\":false");
        out.append(foundIn == FoundIn::Thesaurus ? ",\"found_in\":\"thesaurus\"}"
                                                 : ",\"found_in\":\"name\"}");
        break;
    }
    out.push_back('\n');
}

} // namespace okved::cli

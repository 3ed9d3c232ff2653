// SPDX-License-Identifier: MIT
#include "cli/options.h"

#include <getopt.h>

#include <string_view>

namespace okved::cli {

const char *const kHelp =
    "Usage: okved [OPTION]... [CODE]...\n"
    "Decode codes of OKVED (OK 029-2001) as the program's code box does.\n"
    "The CODEs are decoded as one typed text; with none, the whole of standard input is.\n"
    "\n"
    "  -l, --lines           decode each line of standard input on its own\n"
    "  -f, --format=FORMAT   text (the default): the names joined as the program shows them;\n"
    "                        tsv or json: one record for every code typed, in order\n"
    "      --tree            print the classifier as a tree, by code\n"
    "      --by-name         with --tree: by name\n"
    "      --table           print the classifier lines as carried\n"
    "  -h, --help            show this help and exit\n"
    "  -V, --version         show the version and exit\n"
    "\n"
    "Records, one to a line (LINE, the input line from 1, only with --lines):\n"
    "  tsv   [LINE<TAB>]TYPED<TAB>CODE<TAB>NAME; a code that matches nothing leaves CODE and\n"
    "        NAME empty\n"
    "  json  {\"line\":LINE,\"typed\":\"TYPED\",\"match\":{\"code\":\"CODE\",\"name\":\"NAME\"}};\n"
    "        a code that matches nothing has \"match\":null\n"
    "TYPED is the code as typed; CODE and NAME are the matching line's, the name without the\n"
    "spaces around it (a control character in a TSV field becomes a space).\n"
    "\n"
    "Text is UTF-8 in and out. With --lines there is one output line for every input line in\n"
    "the text format. Exit status: 0 when something matched, 1 when nothing did, 2 for blank\n"
    "input (in every mode), a usage error, or a read or write error.\n";

namespace {

// Options with no short form have codes above any character.
enum LongOnly { kTree = 256, kByName, kTable };

const option kOptions[] = {
    {"lines", no_argument, nullptr, 'l'},
    {"format", required_argument, nullptr, 'f'},
    {"tree", no_argument, nullptr, kTree},
    {"by-name", no_argument, nullptr, kByName},
    {"table", no_argument, nullptr, kTable},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};
constexpr char kShortOptions[] = "lf:hV";

Format formatNamed(std::string_view name)
{
    if (name == "text")
        return Format::Text;
    if (name == "tsv")
        return Format::Tsv;
    if (name == "json")
        return Format::Json;
    throw UsageError("unknown format '" + std::string(name) + "' (text, tsv or json)");
}

// The option that chose each mode, for the message when two are given.
const char *optionOf(Mode mode)
{
    switch (mode) {
    case Mode::Lines: return "--lines";
    case Mode::Tree: return "--tree";
    case Mode::Table: return "--table";
    default: return "";
    }
}

void choose(Options &options, Mode mode)
{
    if (options.mode != Mode::Decode && options.mode != mode)
        throw UsageError(std::string(optionOf(options.mode)) + " and " + optionOf(mode)
                         + " cannot be used together");
    options.mode = mode;
}

} // namespace

Options parseOptions(int argc, char **argv)
{
    // getopt names the program by argv[0] in its messages; they should say "okved" however the
    // program was started.
    std::vector<char *> arguments(argv, argv + argc);
    char name[] = "okved";
    arguments.at(0) = name;
    arguments.push_back(nullptr);

    Options options;
    bool formatGiven = false;
    optind = 1;
    while (true) {
        const int option = getopt_long(argc, arguments.data(), kShortOptions, kOptions, nullptr);
        if (option == -1)
            break;
        switch (option) {
        case 'l': choose(options, Mode::Lines); break;
        case 'f':
            options.format = formatNamed(optarg);
            formatGiven = true;
            break;
        case kTree: choose(options, Mode::Tree); break;
        case kByName: options.byName = true; break;
        case kTable: choose(options, Mode::Table); break;
        case 'h': options.mode = Mode::Help; return options;
        case 'V': options.mode = Mode::Version; return options;
        default: throw UsageError(""); // getopt has said what is wrong
        }
    }
    options.operands.assign(arguments.begin() + optind, arguments.end() - 1);

    if (options.byName && options.mode != Mode::Tree)
        throw UsageError("--by-name goes with --tree");
    const bool printsTheTable = options.mode == Mode::Tree || options.mode == Mode::Table;
    if (formatGiven && printsTheTable)
        throw UsageError(std::string("--format does not go with ") + optionOf(options.mode));
    if (!options.operands.empty() && options.mode != Mode::Decode)
        throw UsageError(std::string("codes cannot be given with ") + optionOf(options.mode));
    return options;
}

} // namespace okved::cli

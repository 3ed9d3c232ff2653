// SPDX-License-Identifier: MIT
#include "cli/options.h"

#include "core/edition.h"
#include "core/encoding.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <span>
#include <string>
#include <string_view>

namespace okved::cli {

namespace {

// The help up to the list of editions, from it to the editions the option takes, and after them.
constexpr std::string_view kHelpStart =
    "Usage: okved [OPTION]... [CODE]...\n"
    "  or:  okved -s [-n N] [-f FORMAT] WORDS...\n"
    "  or:  okved --column=N [--delimiter=C] [--header] [-b] [--encoding=ENC] [FILE]...\n"
    "Decode codes of OKVED as the program's code box does, in one of its editions:\n";

// Ends on the colon of the --edition entry, because helpText() adds the line of edition choices
// straight after it.
constexpr std::string_view kHelpRest =
    "The CODEs are decoded as one typed text; with none, the whole of standard input is.\n"
    "A section letter of the 2014 edition (A to U) is no code: letters separate codes, as in\n"
    "the code box, so a letter typed alone decodes to nothing; --tree shows the sections.\n"
    "\n"
    "  -e, --edition=EDITION the edition the codes are of, and every mode reads and prints:\n";

// Written by hand, so it has to be kept in step with the code: the options with kOptions, the
// format, level and encoding names with the functions below that read them, and the limit of 10
// with the default in Options.
constexpr std::string_view kHelpOptions =
    "  -b, --bridge          print each code's counterparts in the other edition, as the\n"
    "                        transitional key's rows give them; a code withdrawn from the\n"
    "                        2014 edition (06.10.4, 71.12.46, 84.23.16) is found as such\n"
    "      --sub-codes       with --bridge: then the counterparts reached through the\n"
    "                        code's sub-codes, after its own\n"
    "  -l, --lines           decode each line of standard input on its own\n"
    "  -f, --format=FORMAT   text (the default): the names joined as the program shows them;\n"
    "                        tsv or json: one record for every code typed, in order, or for\n"
    "                        every hit with --search\n"
    "      --notes           print each code with its name and its explanatory note, from\n"
    "                        a copy of the official text (the 2014 edition's only)\n"
    "  -s, --search          search the names for the WORDS instead: one hit to a line,\n"
    "                        CODE<TAB>NAME, best first\n"
    "  -n, --limit=N         with --search: print at most N hits (10 unless told)\n"
    "      --tree            print the classifier as a tree, by code (the 2014 edition under\n"
    "                        its sections, by the standard's levels)\n"
    "      --by-name         with --tree: by name\n"
    "      --levels=LEVELS   with --tree: three (the 2001 edition's default: at most three\n"
    "                        levels, by the number of pieces of a code) or standard (the\n"
    "                        standard's own levels, under the lettered sections and, in\n"
    "                        2001, the subsections of C and D; the only levels of 2014)\n"
    "      --table           print the classifier lines as carried\n"
    "      --column=N        read the codes in field N (from 1) of each row of the FILEs (or\n"
    "                        of standard input) and write every row back with the fields\n"
    "                        CODE, NAME and STATUS added; with --bridge, CODE, NAME, MAIN,\n"
    "                        MAIN_NAME, OTHER and STATUS\n"
    "      --delimiter=C     with --column: the field delimiter (; unless told)\n"
    "      --header          with --column: the first row names the fields\n"
    "      --encoding=ENC    with --column: write utf-8 or cp1251, not the input's own\n"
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
    "With --bridge, CODE and NAME are those of the code itself in the edition, and text is a\n"
    "block for every code typed, under a line naming both editions:\n"
    "  tsv   [LINE<TAB>]TYPED<TAB>CODE<TAB>NAME<TAB>KIND<TAB>OTHER_CODE<TAB>OTHER_NAME<TAB>NOTE\n"
    "        for every counterpart, main ones first: KIND is the key row's, main or also;\n"
    "        NOTE is withdrawn for a code the 2014 edition no longer holds, else empty. A code\n"
    "        the key gives nothing has one record of KIND none with the OTHER fields empty; a\n"
    "        code that is no code of the edition has CODE and NAME empty too. With\n"
    "        --sub-codes, a counterpart reached through a sub-code has KIND sub and the\n"
    "        sub-code in NOTE. A withdrawn code has NOTE withdrawn, with the note on its\n"
    "        withdrawal after a colon where its last name is not known (NAME empty)\n"
    "  json  one object for every code typed, {\"line\":LINE,\"typed\":\"TYPED\",\"match\":...,\n"
    "        \"counterparts\":[...]}, each counterpart {\"code\":\"OTHER_CODE\",\n"
    "        \"name\":\"OTHER_NAME\",\"kind\":\"main\",\"withdrawn\":false}; none: an empty "
    "array;\n"
    "        one reached through a sub-code adds \"via\":\"SUB_CODE\"; a withdrawn code's match\n"
    "        adds \"withdrawn\":true and, where its last name is not known, \"note\"\n"
    "With --notes, text is each code and name with the note's lines indented under them,\n"
    "or \"нет пояснения\", under a line saying where the notes come from; tsv is\n"
    "CODE<TAB>NAME<TAB>NOTE, NOTE empty where there is none, a line break in it written as\n"
    "\\n and a backslash as \\\\; json {\"typed\":\"TYPED\",\"code\":\"CODE\",\"name\":\"NAME\",\n"
    "\"note\":\"NOTE\"}, the note with its line breaks, or null (a code that is no code of the\n"
    "edition: code and name null too). The 2001 edition has no notes here: standard error\n"
    "says so once, and the codes and names are printed.\n"
    "\n"
    "With --column, rows are read as spreadsheets write them (a field in double quotes may\n"
    "hold the delimiter, quotes written twice and line breaks), in UTF-8 (with or without a\n"
    "byte order mark) or Windows-1251, told apart for each file. Every row goes out as it came,\n"
    "blank and broken ones too, its own text, line end and encoding kept, with the added\n"
    "fields before its line end. A field may hold one code or a list: CODE and NAME then hold\n"
    "them all (separated by \", \" and \" | \"). MAIN holds the key's main counterparts,\n"
    "MAIN_NAME their names, OTHER the further ones, those through a sub-code as\n"
    "\"42.11 (через 45.21.2)\". STATUS is empty where one code of the edition was read as\n"
    "typed (with --bridge: and has one main counterpart); else it says what to look at. A\n"
    "decimal comma (15,11) and a lost leading zero (1.11) are read as the code and said so.\n"
    "With -e 2014, a code withdrawn from the edition (06.10.4, 71.12.46, 84.23.16) is said to\n"
    "be withdrawn, in decoding too (on standard error).\n"
    "\n"
    "With --search: tsv CODE<TAB>NAME<TAB>every, or partial when the name lacks some word of\n"
    "the query; json {\"code\":\"CODE\",\"name\":\"NAME\",\"every_word\":true}.\n"
    "\n"
    "The search forgives inflected forms, ё written as е, one typo in a longer word and\n"
    "words typed in the Latin keyboard layout (standard error then says how it read them),\n"
    "and knows everyday words (\"автостоянка\", \"шиномонтаж\"); words that say nothing\n"
    "alone (\"услуги\", \"производство\") find nothing by themselves, and standard error says\n"
    "so. A leading code prefix, as in \"52 обувь\", searches only under that code, and a\n"
    "code alone lists its part of the classifier.\n"
    "\n"
    "Text is UTF-8 in and out. With --lines there is one output line for every input line in\n"
    "the text format (but for --bridge). Exit status: 0 when something matched or was found,\n"
    "1 when nothing was, 2 for blank input or a blank query, a usage error, or a read or\n"
    "write error.\n";

// Options with no short form have codes above any character.
enum LongOnly {
    // getopt_long() returns these through the same int as the short letters and its own '?' (63),
    // so they start at 256, one past the largest unsigned char, and count up to 265 for kSubCodes.
    // A new one added at the end stays clear of both.
    kTree = 256,
    kByName,
    kTable,
    kNotes,
    kLevels,
    kColumn,
    kDelimiter,
    kHeader,
    kEncoding,
    kSubCodes
};

// clang-format off
const option kOptions[] = {
    {"edition", required_argument, nullptr, 'e'}, {"bridge", no_argument, nullptr, 'b'},
    {"lines", no_argument, nullptr, 'l'},         {"format", required_argument, nullptr, 'f'},
    {"search", no_argument, nullptr, 's'},        {"limit", required_argument, nullptr, 'n'},
    {"tree", no_argument, nullptr, kTree},        {"by-name", no_argument, nullptr, kByName},
    {"table", no_argument, nullptr, kTable},      {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},       {"notes", no_argument, nullptr, kNotes},
    {"levels", required_argument, nullptr, kLevels},
    {"column", required_argument, nullptr, kColumn},
    {"delimiter", required_argument, nullptr, kDelimiter},
    {"header", no_argument, nullptr, kHeader},
    {"encoding", required_argument, nullptr, kEncoding},
    {"sub-codes", no_argument, nullptr, kSubCodes},
    {nullptr, 0, nullptr, 0},
};
// clang-format on
constexpr char kShortOptions[] = "e:blf:sn:hV";

// The match is exact, case included: "json" is taken and "JSON" is refused. An unknown name throws
// instead of falling back to text, so a script does not get output in a format it did not ask for.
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

// The editions' ids as choices, "2001 or 2014" (of three, "2001, 2014 or 2031"), the first, the
// default, followed by `defaultMark`.
std::string editionChoices(std::string_view defaultMark)
{
    const std::span<const Edition *const> editions = Edition::all();
    std::string text;
    for (std::size_t at = 0; at < editions.size(); ++at) {
        // The separator is chosen before each id but the first. With two editions index 1 is the
        // last and gets " or "; with three, index 1 gets a comma and index 2 gets " or ". A single
        // edition gets neither.
        if (at > 0)
            text.append(at + 1 == editions.size() ? " or " : ", ");
        text.append(std::to_string(editions[at]->id()));
        if (at == 0)
            text.append(defaultMark);
    }
    return text;
}

// The whole text has to be the number. For "2014x" from_chars() stops at the x, so `end` falls
// short of the text's end and the name is refused; a leading space or plus sign is refused too, as
// from_chars() skips neither. The result refers to the edition byId() found, and parseOptions()
// keeps its address.
const Edition &editionNamed(std::string_view name)
{
    int id = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    const Edition *edition =
        error == std::errc() && end == name.data() + name.size() ? Edition::byId(id) : nullptr;
    // Null stands both for text that is no number and for a number that is no edition's id, so one
    // message listing the ids serves both. The empty mark leaves the default unmarked in that
    // list.
    if (!edition)
        throw UsageError("unknown edition '" + std::string(name) + "' (" + editionChoices({})
                         + ")");
    return *edition;
}

// Checks the name alone. Whether the chosen edition offers these levels is settled at the end of
// parseOptions(), because --edition may come after --levels.
TreeLevels levelsNamed(std::string_view name)
{
    if (name == "three")
        return TreeLevels::ThreePieces;
    if (name == "standard")
        return TreeLevels::Standard;
    throw UsageError("unknown levels '" + std::string(name) + "' (three or standard)");
}

// Parsing into an unsigned type makes from_chars() refuse "-5" instead of wrapping it to a huge
// limit. "10k" fails because `end` stops at the k, empty text and numbers too large for the type
// fail through `error`, and 0 is refused by the last test.
std::size_t limitNamed(std::string_view text)
{
    std::size_t limit = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
    if (error != std::errc() || end != text.data() + text.size() || limit == 0)
        throw UsageError("--limit wants a whole number above 0, not '" + std::string(text) + "'");
    return limit;
}

// Takes the field number as a person counts, from 1, and returns it counted from 0: "3" gives 2.
std::size_t columnNamed(std::string_view text)
{
    std::size_t column = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), column);
    // Zero must be refused here, since the subtraction below would wrap it round to the largest
    // std::size_t.
    if (error != std::errc() || end != text.data() + text.size() || column == 0)
        throw UsageError("--column wants a field number from 1, not '" + std::string(text) + "'");
    return column - 1;
}

// Tab has two spellings, the word and a backslash followed by a t, because a real tab is awkward
// to type in a shell. They are tested first, as neither is one character long and the check below
// would refuse them.
char delimiterNamed(std::string_view text)
{
    if (text == "\\t" || text == "tab")
        return '\t';
    // The size is tested first, so text[0] is not read for empty text. A Cyrillic letter fails on
    // size, being two bytes in UTF-8; the 0x80 test catches a lone byte from some other encoding.
    const bool oneAscii = text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x80;
    // A quote or a line break cannot be the delimiter, because both already have a meaning in the
    // rows: quotes enclose a field and line breaks end a row.
    if (!oneAscii || text[0] == '"' || text[0] == '\r' || text[0] == '\n')
        throw UsageError("--delimiter wants one ASCII character other than a quote or a line"
                         " break, not '"
                         + std::string(text) + "'");
    return text[0];
}

// Only these spellings are known, so "Utf-8" is refused. Without --encoding this is not called and
// the encoding keeps the value ColumnOptions starts with.
TextEncoding encodingNamed(std::string_view name)
{
    if (name == "utf-8" || name == "utf8" || name == "UTF-8")
        return TextEncoding::Utf8;
    if (name == "cp1251" || name == "windows-1251" || name == "CP1251")
        return TextEncoding::Cp1251;
    throw UsageError("unknown encoding '" + std::string(name) + "' (utf-8 or cp1251)");
}

// The option that chose each mode, for the message when two are given.
const char *optionOf(Mode mode)
{
    // Decode, Help and Version give an empty string, having no option to name in a message.
    // choose() asks only about modes other than Decode, and the checks in parseOptions() ask only
    // once the mode is known to be one of those listed, so their messages do name an option. A new
    // mode with an option of its own needs a case here.
    switch (mode) {
    case Mode::Lines: return "--lines";
    case Mode::Search: return "--search";
    case Mode::Tree: return "--tree";
    case Mode::Table: return "--table";
    case Mode::Notes: return "--notes";
    case Mode::Column: return "--column";
    default: return "";
    }
}

// Decode is the starting mode and so means that none has been chosen yet. Giving the same option
// twice passes, while --tree followed by --table throws "--tree and --table cannot be used
// together".
void choose(Options &options, Mode mode)
{
    if (options.mode != Mode::Decode && options.mode != mode)
        throw UsageError(std::string(optionOf(options.mode)) + " and " + optionOf(mode)
                         + " cannot be used together");
    options.mode = mode;
}

} // namespace

std::string helpText()
{
    std::string text(kHelpStart);
    for (const Edition *edition : Edition::all()) {
        text.append("  ").append(std::to_string(edition->id())).append("  ");
        // The title is held in Windows-1251 and the rest of the help is UTF-8, so it is converted
        // before it joins the text.
        text.append(cp1251ToUtf8(edition->fullTitle()));
        text.append(edition == Edition::all().front() ? " (the default)\n" : "\n");
    }
    text.append(kHelpRest);
    // The 24 spaces line the choices up with the descriptions in kHelpOptions. The mark follows
    // the first id, giving a line such as "2001 (the default) or 2014".
    text.append(24, ' ').append(editionChoices(" (the default)")).append("\n");
    return text.append(kHelpOptions);
}

Options parseOptions(int argc, char **argv)
{
    // getopt names the program by argv[0] in its messages; they should say "okved" however the
    // program was started.
    std::vector<char *> arguments(argv, argv + argc);
    // An array and not a literal, because getopt takes pointers to char that is not const. It need
    // only live as long as this call, as the operands are copied into strings before the return.
    char name[] = "okved";
    // at() throws std::out_of_range if the program was started with no arguments at all, not even
    // its name.
    arguments.at(0) = name;
    // An argument vector ends in a null pointer by convention. It is not counted in argc, and has
    // to be left out again when the operands are copied.
    arguments.push_back(nullptr);

    Options options;
    options.edition = Edition::all().front(); // the default edition
    // These flags record that an option was written, which its value cannot show: --format=text
    // and --limit=10 leave the same values as the defaults, yet must still be refused with a mode
    // they do not go with.
    bool formatGiven = false;
    bool limitGiven = false;
    bool columnOptionGiven = false; // --delimiter, --header or --encoding
    // optind is a global of getopt's that keeps its place between calls; setting it to 1 makes
    // each call of this function read from the first argument.
    optind = 1;
    while (true) {
        // GNU getopt moves the operands behind the options as it goes, so codes and options may be
        // mixed. It reorders the pointers in `arguments`, and the caller's argv keeps its order.
        const int option = getopt_long(argc, arguments.data(), kShortOptions, kOptions, nullptr);
        if (option == -1)
            break;
        switch (option) {
        case 'e': options.edition = &editionNamed(optarg); break;
        case 'b': options.bridge = true; break;
        case 'l': choose(options, Mode::Lines); break;
        case 'f':
            options.format = formatNamed(optarg);
            formatGiven = true;
            break;
        case 's': choose(options, Mode::Search); break;
        case 'n':
            options.limit = limitNamed(optarg);
            limitGiven = true;
            break;
        case kTree: choose(options, Mode::Tree); break;
        case kByName: options.byName = true; break;
        case kTable: choose(options, Mode::Table); break;
        case kNotes: choose(options, Mode::Notes); break;
        case kLevels: options.levels = levelsNamed(optarg); break;
        case kColumn:
            // The mode is chosen before the number is read, so --tree --column=0 is reported as
            // two modes that clash, not as a bad field number.
            choose(options, Mode::Column);
            options.column.column = columnNamed(optarg);
            break;
        case kDelimiter:
            options.column.delimiter = delimiterNamed(optarg);
            columnOptionGiven = true;
            break;
        case kHeader:
            options.column.header = true;
            columnOptionGiven = true;
            break;
        case kEncoding:
            options.column.encoding = encodingNamed(optarg);
            columnOptionGiven = true;
            break;
        case kSubCodes: options.subCodes = true; break;
        // Help and version return at once: later arguments are not read and the checks below are
        // skipped, so --by-name --help prints the help. A mistake that stands before --help has
        // already thrown.
        case 'h': options.mode = Mode::Help; return options;
        case 'V': options.mode = Mode::Version; return options;
        default: throw UsageError(""); // getopt has said what is wrong
        }
    }
    // After the loop optind is the index of the first operand. The last element is the null
    // pointer added above, which must stay out, as a std::string cannot be made from it.
    options.operands.assign(arguments.begin() + optind, arguments.end() - 1);

    // The checks on combinations wait until every option has been read, because options may come
    // in any order: --by-name --tree is as good as --tree --by-name.
    if (options.byName && options.mode != Mode::Tree)
        throw UsageError("--by-name goes with --tree");
    if (options.levels && options.mode != Mode::Tree)
        throw UsageError("--levels goes with --tree");
    // Asked only when --levels was given; otherwise the value stays empty, which stands for the
    // edition's first levels. With -e 2014 --levels=three the search finds nothing, as that
    // edition has only the standard's levels, and the message names the edition.
    if (options.levels) {
        const auto offered = options.edition->treeLevels();
        if (std::find(offered.begin(), offered.end(), *options.levels) == offered.end())
            throw UsageError("the " + std::to_string(options.edition->id())
                             + " edition's tree has only the standard's levels");
    }
    if (options.subCodes && !options.bridge)
        throw UsageError("--sub-codes goes with --bridge");
    if (limitGiven && options.mode != Mode::Search)
        throw UsageError("--limit goes with --search");
    const bool printsTheTable = options.mode == Mode::Tree || options.mode == Mode::Table;
    // What remains for --bridge is plain decoding, --lines and --column.
    if (options.bridge
        && (printsTheTable || options.mode == Mode::Search || options.mode == Mode::Notes))
        throw UsageError(std::string("--bridge does not go with ") + optionOf(options.mode));
    // Tree, table and column output have no record format to choose, so even --format=text is
    // refused with them.
    if (formatGiven && (printsTheTable || options.mode == Mode::Column))
        throw UsageError(std::string("--format does not go with ") + optionOf(options.mode));
    if (columnOptionGiven && options.mode != Mode::Column)
        throw UsageError("--delimiter, --header and --encoding go with --column");
    // Copied once the options are settled, so that ColumnOptions carries the bridge choice whether
    // --bridge came before or after --column.
    options.column.bridge = options.bridge;
    // The modes left out are Lines, Tree and Table, as Help and Version have returned already.
    // With --lines the codes come from standard input, so one on the command line is an error and
    // is not silently dropped.
    const bool takesOperands = options.mode == Mode::Decode || options.mode == Mode::Search
        || options.mode == Mode::Notes || options.mode == Mode::Column;
    if (!options.operands.empty() && !takesOperands)
        throw UsageError(std::string("codes cannot be given with ") + optionOf(options.mode));
    return options;
}

} // namespace okved::cli

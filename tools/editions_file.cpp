// SPDX-License-Identifier: MIT
#include "tools/editions_file.h"

#include "core/encoding.h"
#include "tools/generated_source.h"
#include "tools/rosstat_edition.h"

#include <algorithm>
#include <set>

namespace okved::tools {

namespace {

// Reads the list of classification editions from a tab-separated file, checks each row, and finds
// the data files and codes that belong to an edition. readEditions turns rows into EditionRow
// values and calls filesOf on each, so a row whose files are absent is refused while the list is
// read. filesOf settles which of two layouts an edition has, and codesOf picks its parser from the
// result. Bad input ends in a thrown Failure rather than a partial list.
constexpr std::string_view kHeader = "id\ttitle\tcode_label\tthesaurus_part\ttable\ttree_levels";
constexpr std::string_view kTreeLevelWords[] = {"three_pieces", "standard"};

// The one file in `folder` whose name starts with `prefix` and ends with `suffix`, or nullopt for
// none; throws Failure for more than one.
std::optional<std::filesystem::path> onlyFile(const std::filesystem::path &folder,
                                              std::string_view prefix, std::string_view suffix)
{
    std::optional<std::filesystem::path> found;
    std::error_code error;
    // With the error code passed, a folder that cannot be opened gives an empty range, so it reads
    // as holding no such file.
    for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(suffix))
            continue;
        if (found)
            throw Failure{folder.string() + " holds more than one " + std::string(prefix) + "…"
                          + std::string(suffix)};
        found = entry.path();
    }
    return found;
}

} // namespace

std::vector<EditionRow> readEditions(const std::string &path,
                                     const std::filesystem::path &resources)
{
    const std::string text = readOrThrow(path);
    std::vector<EditionRow> editions;
    std::set<std::string> seen[4];
    std::size_t number = 1;
    for (const auto &row : readTsv(path, text, kHeader, 6)) {
        const std::string where = path + ": line " + std::to_string(++number) + ": ";
        EditionRow edition;
        edition.id = row[0];
        // Accepts 1000 to 9999: "2014" passes, while "0999" and "214" do not.
        if (edition.id.size() != 4
            || edition.id.find_first_not_of("0123456789") != std::string::npos
            || edition.id[0] == '0')
            throw Failure{where + "the id is not a four-digit year"};
        // Pointers into `edition`, in the order of columns 1 to 3, so the loop below fills the
        // members in place.
        std::string *fields[] = {&edition.title, &edition.codeLabel, &edition.thesaurusPart};
        for (int field = 0; field < 3; ++field) {
            const std::optional<std::string> bytes = okved::utf8ToCp1251Exact(row[1 + field]);
            if (!bytes || bytes->empty())
                throw Failure{where
                              + "a title, code label or thesaurus part is empty or not "
                                "Windows-1251"};
            *fields[field] = *bytes;
        }
        const std::string *values[] = {&edition.id, fields[0], fields[1], fields[2]};
        // Each column has its own set: a title may equal another edition's code label, but not
        // another's title.
        for (int field = 0; field < 4; ++field) {
            if (!seen[field].insert(*values[field]).second)
                throw Failure{where
                              + "the id, title, code label or thesaurus part repeats an "
                                "edition's above"};
        }
        for (const std::string_view word : splitAt(row[5], ' ')) {
            if (std::find(std::begin(kTreeLevelWords), std::end(kTreeLevelWords), word)
                    == std::end(kTreeLevelWords)
                || std::find(edition.treeLevels.begin(), edition.treeLevels.end(), word)
                    != edition.treeLevels.end())
                throw Failure{where
                              + "the tree levels are not three_pieces or standard, each once"};
            edition.treeLevels.emplace_back(word);
        }
        edition.table = row[4];
        try {
            // Called only for its checks, the result being dropped; it needs the id and the table
            // set above. The catch adds the row's line to the message.
            filesOf(resources, edition);
        } catch (const Failure &failure) {
            throw Failure{where + failure.message};
        }
        editions.push_back(std::move(edition));
    }
    if (editions.empty())
        throw Failure{path + ": no edition"};
    return editions;
}

EditionFiles filesOf(const std::filesystem::path &resources, const EditionRow &edition)
{
    const std::filesystem::path table = resources / edition.table;
    std::error_code error;
    if (edition.table.empty() || edition.table.find("..") != std::string::npos
        || !std::filesystem::exists(table, error))
        throw Failure{"no table " + edition.table + " under " + resources.string()};
    EditionFiles files;
    // A .txt table is a single file that also needs its sections file directly under `resources`;
    // any other table is taken as a folder to search.
    if (edition.table.ends_with(".txt")) {
        files.table = table;
        files.sections = resources / ("sections-" + edition.id + ".tsv");
        if (!std::filesystem::exists(files.sections, error))
            throw Failure{"no sections-" + edition.id + ".tsv beside " + edition.table};
        return files;
    }
    const auto rosstat = onlyFile(table, "rosstat-okved2-", ".csv");
    if (!rosstat)
        throw Failure{table.string() + " holds no rosstat-okved2-YYYYMMDD.csv"};
    files.rosstat = *rosstat;
    // Unlike the rosstat file, the notes may be absent; two matches still throw.
    files.notes = onlyFile(table, "notes-" + edition.id + "-", ".tsv");
    return files;
}

std::vector<std::string> codesOf(const EditionFiles &files)
{
    // filesOf sets `table` only for the .txt layout, so an empty one means the codes come from the
    // rosstat file.
    if (!files.table.empty())
        return codesOf2001(files.table.string(), readOrThrow(files.table.string()));
    auto read = readRosstatEdition(readOrThrow(files.rosstat.string()));
    if (const std::string *error = std::get_if<std::string>(&read))
        throw Failure{files.rosstat.string() + ": " + *error};
    // Moves the codes out of the local variant, which surely holds an edition once the error case
    // has thrown.
    return std::move(std::get<RosstatEdition>(read).codes);
}

} // namespace okved::tools

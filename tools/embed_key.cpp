// SPDX-License-Identifier: MIT
//
// embed_key KEY WITHDRAWN TABLE_2001 ROSSTAT_CSV OUTPUT
//
// Turns the transitional key between OK 029-2001 and OK 029-2014 and the list of its targets that
// the 2014 edition no longer holds into a C++ source, after checking both against the two tables
// the program carries, so that a key that does not fit them fails the build instead of showing a
// counterpart that is not there.
//
// KEY: UTF-8, LF, the header "old<TAB>new<TAB>kind", then one row per pair, the rows of one old
// code together: its first row "main" (its first target) or "none" (the key gives it none; the
// target empty), any further rows "also". Every code of the 2001 table appears, and no other.
// Every target is a code of the 2014 edition or one of WITHDRAWN.
// WITHDRAWN: UTF-8, LF, the header "code<TAB>name_or_note", then code and the text shown for it;
// none of them is a code of the 2014 edition.
// TABLE_2001: resources/okved-2001.txt (UTF-8, the code in columns 1 to 9).
// ROSSTAT_CSV: the 2014 edition's file, read as tools/embed_edition reads it.
// The key's file is named by its ends, key-OLD-NEW.tsv with the editions' ids, and the source lists
// it among the program's keys by them.
// Fails, and writes nothing, when any of this does not hold.
#include "core/encoding.h"
#include "tools/generated_source.h"
#include "tools/rosstat_edition.h"

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace {

using namespace okved::tools;

const char *kindName(std::string_view kind)
{
    if (kind == "main")
        return "Main";
    if (kind == "also")
        return "Also";
    if (kind == "none")
        return "None";
    return nullptr;
}

struct KeyRow {
    std::string_view oldCode, newCode;
    const char *kind;
};

std::string generate(char **argv)
{
    const std::string keyPath = argv[1], withdrawnPath = argv[2], table2001Path = argv[3],
                      editionPath = argv[4];
    const std::string keyText = readOrThrow(keyPath);
    const std::string withdrawnText = readOrThrow(withdrawnPath);
    const std::string table2001Text = readOrThrow(table2001Path);
    const std::string editionText = readOrThrow(editionPath);

    const std::vector<std::string> oldCodes = codesOf2001(table2001Path, table2001Text);
    auto edition = readRosstatEdition(editionText);
    if (const std::string *error = std::get_if<std::string>(&edition))
        throw Failure{editionPath + ": " + *error};
    const std::vector<std::string> &newCodesList = std::get<RosstatEdition>(edition).codes;
    const std::set<std::string, std::less<>> newCodes(newCodesList.begin(), newCodesList.end());

    std::map<std::string, std::string, std::less<>> withdrawn; // code -> Windows-1251 note
    for (const auto &row : readTsv(withdrawnPath, withdrawnText, "code\tname_or_note", 2)) {
        if (newCodes.contains(row[0]))
            throw Failure{withdrawnPath + ": " + std::string(row[0]) + " is in the 2014 edition"};
        const std::optional<std::string> note = okved::utf8ToCp1251Exact(row[1]);
        if (!note || note->empty())
            throw Failure{withdrawnPath + ": the text of " + std::string(row[0])
                          + " is empty or not Windows-1251"};
        if (!withdrawn.emplace(row[0], *note).second)
            throw Failure{withdrawnPath + ": " + std::string(row[0]) + " repeated"};
    }

    std::vector<KeyRow> rows;
    std::set<std::string_view> finishedOldCodes;
    std::set<std::pair<std::string_view, std::string_view>> pairs;
    std::size_t number = 1;
    for (const auto &row : readTsv(keyPath, keyText, "old\tnew\tkind", 3)) {
        const std::string where = keyPath + ": line " + std::to_string(++number) + ": ";
        const KeyRow key{row[0], row[1], kindName(row[2])};
        if (!key.kind)
            throw Failure{where + "the kind is not main, also or none"};
        const bool continues = !rows.empty() && rows.back().oldCode == key.oldCode;
        if (continues && std::string_view(key.kind) == "Main")
            throw Failure{where + std::string(key.oldCode) + " is given a second \"main\""};
        if ((std::string_view(key.kind) == "Also") != continues)
            throw Failure{where + "only a further row of the same old code is \"also\""};
        if (continues && std::string_view(rows.back().kind) == "None")
            throw Failure{where + "a code the key gives no target has a further row"};
        if (!continues && !finishedOldCodes.insert(key.oldCode).second)
            throw Failure{where + std::string(key.oldCode) + " appears apart from its rows"};
        if ((std::string_view(key.kind) == "None") != key.newCode.empty())
            throw Failure{where + "a target is empty exactly when the kind is \"none\""};
        if (!key.newCode.empty() && !newCodes.contains(key.newCode)
            && !withdrawn.contains(key.newCode))
            throw Failure{where + std::string(key.newCode) + " is no 2014 code, nor withdrawn"};
        if (!pairs.emplace(key.oldCode, key.newCode).second)
            throw Failure{where + "the pair is repeated"};
        rows.push_back(key);
    }
    const std::set<std::string_view> oldCodeSet(oldCodes.begin(), oldCodes.end());
    for (const std::string_view code : finishedOldCodes) {
        if (!oldCodeSet.contains(code))
            throw Failure{keyPath + ": " + std::string(code) + " is no code of the 2001 table"};
    }
    for (const std::string &code : oldCodes) {
        if (!finishedOldCodes.contains(code))
            throw Failure{keyPath + ": the 2001 code " + code + " is missing"};
    }

    // The key's file is named by its two ends, key-OLD-NEW.tsv, the editions' ids.
    const std::string name = std::filesystem::path(keyPath).filename().string();
    if (name.size() != std::string_view("key-2001-2014.tsv").size() || !name.starts_with("key-")
        || name[8] != '-' || !name.ends_with(".tsv")
        || name.substr(4, 4).find_first_not_of("0123456789") != std::string::npos
        || name.substr(9, 4).find_first_not_of("0123456789") != std::string::npos)
        throw Failure{keyPath + ": the file's name is not key-OLD-NEW.tsv, by the editions' ids"};
    const std::string oldId = name.substr(4, 4), newId = name.substr(9, 4);

    std::ostringstream out;
    out << "// Generated by tools/embed_key from the transitional key. Do not edit.\n"
        << "#include \"core/transitionkey_data.h\"\n\n"
        << "namespace okved::detail {\n"
        << "extern const PackedKeyRow kKeyRows[] = {\n";
    for (const KeyRow &row : rows) {
        out << "    {" << cLiteral(row.oldCode) << ", " << row.oldCode.size() << ", "
            << cLiteral(row.newCode) << ", " << row.newCode.size() << ", KeyKind::" << row.kind
            << "},\n";
    }
    out << "};\nextern const std::size_t kKeyRowCount = " << rows.size() << ";\n\n"
        << "extern const WithdrawnCode kWithdrawnCodes[] = {\n";
    for (const auto &[code, note] : withdrawn)
        out << "    {" << cStringView(code) << ", " << cStringView(note) << "},\n";
    out << "};\nextern const std::size_t kWithdrawnCodeCount = " << withdrawn.size() << ";\n\n"
        << "extern const BuiltInKey kBuiltInKeys[] = {\n    {" << oldId << ", " << newId
        << ", kKeyRows, " << rows.size() << ", kWithdrawnCodes, " << withdrawn.size() << "},\n};\n"
        << "extern const std::size_t kBuiltInKeyCount = 1;\n"
        << "} // namespace okved::detail\n";
    return out.str();
}

} // namespace

int main(int argc, char **argv)
{
    return runCheckingGenerator(argc, argv, "embed_key", "KEY WITHDRAWN TABLE_2001 ROSSTAT_CSV", 4,
                                generate);
}

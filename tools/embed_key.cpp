// SPDX-License-Identifier: MIT
//
// embed_key EDITIONS RESOURCES KEY... OUTPUT
//
// Turns the transitional keys between the editions the program carries (OK 029-2001 and
// OK 029-2014), each with the list of its targets that its newer edition no longer holds, into a
// C++ source, after checking each against the tables of its two editions, so that a key that does
// not fit them fails the build instead of showing a counterpart that is not there.
//
// EDITIONS, RESOURCES: resources/editions.tsv and the folder it names the tables under; each
// edition's codes are read as its table's generator reads them (tools/editions_file.h).
// KEY: named by its ends, key-OLD-NEW.tsv with the ids of two editions of EDITIONS; no two keys
// join the same two editions. UTF-8, LF, the header "old<TAB>new<TAB>kind", then one row per
// pair, the rows of one old code together: its first row "main" (its first target) or "none" (the
// key gives it none; the target empty), any further rows "also". Every code of the OLD edition
// appears, and no other. Every target is a code of the NEW edition or one of its withdrawn codes.
// Its withdrawn codes lie beside it in withdrawn-NEW.tsv, where it has any: UTF-8, LF, the header
// "code<TAB>name_or_note", then code and the text shown for it; none of them is a code of the NEW
// edition.
// Fails, and writes nothing, when any of this does not hold.
#include "core/encoding.h"
#include "tools/editions_file.h"
#include "tools/generated_source.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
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

// A key's ends, read from its file's name, key-OLD-NEW.tsv by the editions' ids.
std::pair<std::string, std::string> endsOf(const std::string &keyPath)
{
    const std::string name = std::filesystem::path(keyPath).filename().string();
    if (name.size() != std::string_view("key-2001-2014.tsv").size() || !name.starts_with("key-")
        || name[8] != '-' || !name.ends_with(".tsv")
        || name.substr(4, 4).find_first_not_of("0123456789") != std::string::npos
        || name.substr(9, 4).find_first_not_of("0123456789") != std::string::npos
        || name.substr(4, 4) == name.substr(9, 4))
        throw Failure{keyPath + ": the file's name is not key-OLD-NEW.tsv, by two editions' ids"};
    return {name.substr(4, 4), name.substr(9, 4)};
}

// The codes of each edition, read once however many keys name it.
class EditionCodes {
public:
    EditionCodes(const std::string &editionsPath, const std::filesystem::path &resources)
        : m_resources(resources), m_editions(readEditions(editionsPath, resources))
    {
    }

    const std::vector<std::string> &of(const std::string &id, const std::string &keyPath)
    {
        if (const auto known = m_codes.find(id); known != m_codes.end())
            return known->second;
        const auto edition = std::find_if(m_editions.begin(), m_editions.end(),
                                          [&](const EditionRow &row) { return row.id == id; });
        if (edition == m_editions.end())
            throw Failure{keyPath + ": " + id + " is no edition the program carries"};
        return m_codes.emplace(id, codesOf(filesOf(m_resources, *edition))).first->second;
    }

private:
    std::filesystem::path m_resources;
    std::vector<EditionRow> m_editions;
    std::map<std::string, std::vector<std::string>> m_codes;
};

struct CheckedKey {
    std::string oldId, newId;
    std::string keyText, withdrawnText; // what the rows' views point into
    std::vector<KeyRow> rows;
    std::map<std::string, std::string, std::less<>> withdrawn; // code -> Windows-1251 note
};

void readWithdrawn(CheckedKey &key, const std::string &path,
                   const std::set<std::string, std::less<>> &newCodes)
{
    for (const auto &row : readTsv(path, key.withdrawnText, "code\tname_or_note", 2)) {
        if (newCodes.contains(row[0]))
            throw Failure{path + ": " + std::string(row[0]) + " is in the " + key.newId
                          + " edition"};
        const std::optional<std::string> note = okved::utf8ToCp1251Exact(row[1]);
        if (!note || note->empty())
            throw Failure{path + ": the text of " + std::string(row[0])
                          + " is empty or not Windows-1251"};
        if (!key.withdrawn.emplace(row[0], *note).second)
            throw Failure{path + ": " + std::string(row[0]) + " repeated"};
    }
}

void readRows(CheckedKey &key, const std::string &keyPath, const std::vector<std::string> &oldCodes,
              const std::set<std::string, std::less<>> &newCodes)
{
    std::vector<KeyRow> &rows = key.rows;
    std::set<std::string_view> finishedOldCodes;
    std::set<std::pair<std::string_view, std::string_view>> pairs;
    std::size_t number = 1;
    for (const auto &row : readTsv(keyPath, key.keyText, "old\tnew\tkind", 3)) {
        const std::string where = keyPath + ": line " + std::to_string(++number) + ": ";
        const KeyRow one{row[0], row[1], kindName(row[2])};
        if (!one.kind)
            throw Failure{where + "the kind is not main, also or none"};
        const bool continues = !rows.empty() && rows.back().oldCode == one.oldCode;
        if (continues && std::string_view(one.kind) == "Main")
            throw Failure{where + std::string(one.oldCode) + " is given a second \"main\""};
        if ((std::string_view(one.kind) == "Also") != continues)
            throw Failure{where + "only a further row of the same old code is \"also\""};
        if (continues && std::string_view(rows.back().kind) == "None")
            throw Failure{where + "a code the key gives no target has a further row"};
        if (!continues && !finishedOldCodes.insert(one.oldCode).second)
            throw Failure{where + std::string(one.oldCode) + " appears apart from its rows"};
        if ((std::string_view(one.kind) == "None") != one.newCode.empty())
            throw Failure{where + "a target is empty exactly when the kind is \"none\""};
        if (!one.newCode.empty() && !newCodes.contains(one.newCode)
            && !key.withdrawn.contains(one.newCode))
            throw Failure{where + std::string(one.newCode) + " is no " + key.newId
                          + " code, nor withdrawn"};
        if (!pairs.emplace(one.oldCode, one.newCode).second)
            throw Failure{where + "the pair is repeated"};
        rows.push_back(one);
    }
    const std::set<std::string_view> oldCodeSet(oldCodes.begin(), oldCodes.end());
    for (const std::string_view code : finishedOldCodes) {
        if (!oldCodeSet.contains(code))
            throw Failure{keyPath + ": " + std::string(code) + " is no code of the " + key.oldId
                          + " table"};
    }
    for (const std::string &code : oldCodes) {
        if (!finishedOldCodes.contains(code))
            throw Failure{keyPath + ": the " + key.oldId + " code " + code + " is missing"};
    }
}

void writeKey(std::ostream &out, const CheckedKey &key, std::size_t number)
{
    out << "const PackedKeyRow kRows" << number << "[] = {\n";
    for (const KeyRow &row : key.rows) {
        out << "    {" << cLiteral(row.oldCode) << ", " << row.oldCode.size() << ", "
            << cLiteral(row.newCode) << ", " << row.newCode.size() << ", KeyKind::" << row.kind
            << "},\n";
    }
    if (key.rows.empty())
        out << "    {},\n";
    out << "};\nconst WithdrawnCode kWithdrawn" << number << "[] = {\n";
    for (const auto &[code, note] : key.withdrawn)
        out << "    {" << cStringView(code) << ", " << cStringView(note) << "},\n";
    if (key.withdrawn.empty())
        out << "    {},\n";
    out << "};\n";
}

std::string generate(int arguments, char **argv)
{
    EditionCodes codes(argv[1], argv[2]);
    std::vector<CheckedKey> keys;
    keys.reserve(static_cast<std::size_t>(arguments)); // the rows' views stay where they point
    std::set<std::pair<std::string, std::string>> joined;
    for (int each = 3; each <= arguments; ++each) {
        const std::string keyPath = argv[each];
        CheckedKey &key = keys.emplace_back();
        std::tie(key.oldId, key.newId) = endsOf(keyPath);
        if (!joined.insert(std::minmax(key.oldId, key.newId)).second)
            throw Failure{keyPath + ": another key joins the same two editions"};
        const std::vector<std::string> &oldCodes = codes.of(key.oldId, keyPath);
        const std::vector<std::string> &newCodesList = codes.of(key.newId, keyPath);
        const std::set<std::string, std::less<>> newCodes(newCodesList.begin(), newCodesList.end());
        const std::filesystem::path withdrawnPath =
            std::filesystem::path(keyPath).parent_path() / ("withdrawn-" + key.newId + ".tsv");
        std::error_code error;
        if (std::filesystem::exists(withdrawnPath, error)) {
            key.withdrawnText = readOrThrow(withdrawnPath.string());
            readWithdrawn(key, withdrawnPath.string(), newCodes);
        }
        key.keyText = readOrThrow(keyPath);
        readRows(key, keyPath, oldCodes, newCodes);
    }
    if (keys.empty())
        throw Failure{"no key given"};

    std::ostringstream out;
    out << "// Generated by tools/embed_key from the transitional keys. Do not edit.\n"
        << "#include \"core/transitionkey_data.h\"\n\n"
        << "namespace okved::detail {\n"
        << "namespace {\n";
    for (std::size_t each = 0; each < keys.size(); ++each)
        writeKey(out, keys[each], each);
    out << "} // namespace\n\nextern const BuiltInKey kBuiltInKeys[] = {\n";
    for (std::size_t each = 0; each < keys.size(); ++each) {
        const CheckedKey &key = keys[each];
        out << "    {" << key.oldId << ", " << key.newId << ", kRows" << each << ", "
            << key.rows.size() << ", kWithdrawn" << each << ", " << key.withdrawn.size() << "},\n";
    }
    out << "};\nextern const std::size_t kBuiltInKeyCount = " << keys.size() << ";\n"
        << "} // namespace okved::detail\n";
    return out.str();
}

} // namespace

int main(int argc, char **argv)
{
    return runCheckingGenerator(argc, argv, "embed_key", "EDITIONS RESOURCES KEY...", 3, generate);
}

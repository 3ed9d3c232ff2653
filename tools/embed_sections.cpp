// SPDX-License-Identifier: MIT
//
// embed_sections ID SECTIONS TABLE OUTPUT
//
// Turns the lettered sections of an edition kept as a text table (OK 029-2001) and their
// subsections into a C++ source holding them as the program carries them, over the lines of the
// table, after checking them against it, so that a grouping that does not fit the table fails the
// build instead of showing a code under the wrong section. They are kSections<ID> and their count
// kSections<ID>Count, ID the edition's four-digit id.
//
// SECTIONS: UTF-8, LF, the header "letter<TAB>kind<TAB>first<TAB>last<TAB>name", then each section
// (kind "section", one Latin capital) followed by its subsections (kind "subsection", its letter
// and one more), in order. first and last are the two-digit classes the grouping covers, both
// included; the name is in capitals, without the word "РАЗДЕЛ" and the letter.
// TABLE: the edition's table (resources/okved-2001.txt), in code order.
//
// Checked: the sections are in order and do not overlap; a section's subsections are in order,
// start where it starts, end where it ends and do not overlap; every class of the table, and so
// every code, falls in one section, and in one of its subsections where it has any; no grouping is
// without codes; every name is Windows-1251. A subsection that only repeats its section (the same
// classes, the same name: AA, BA, EA …) is left out, so a section is split only where the
// standard splits it. Fails, and writes nothing, when any of this does not hold.
#include "core/encoding.h"
#include "tools/generated_source.h"

#include <sstream>
#include <vector>

namespace {

using namespace okved::tools;

struct Grouping {
    std::string letter;
    std::string title; // Windows-1251
    int first = 0, last = 0;
    std::size_t firstLine = 0, endLine = 0;
    std::vector<Grouping> subsections;

    bool holds(int group) const { return first <= group && group <= last; }
};

bool isCapital(char c)
{
    return c >= 'A' && c <= 'Z';
}

// A two-digit class, "01" to "99"; -1 for anything else.
int classOf(std::string_view text)
{
    if (text.size() < 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9')
        return -1;
    return (text[0] - '0') * 10 + (text[1] - '0');
}

std::vector<Grouping> readGroupings(const std::string &path, std::string_view text)
{
    std::vector<Grouping> sections;
    std::size_t number = 1;
    for (const auto &row : readTsv(path, text, "letter\tkind\tfirst\tlast\tname", 5)) {
        const std::string where = path + ": line " + std::to_string(++number) + ": ";
        const std::string_view letter = row[0], kind = row[1];
        Grouping made{std::string(letter), {}, classOf(row[2]), classOf(row[3]), 0, 0, {}};
        if (made.first < 0 || made.last < 0 || row[2].size() != 2 || row[3].size() != 2
            || made.first > made.last)
            throw Failure{where + "first and last are not two-digit classes in order"};
        const std::optional<std::string> title = okved::utf8ToCp1251Exact(row[4]);
        if (!title || title->empty())
            throw Failure{where + "the name is empty or not Windows-1251"};
        made.title = *title;
        if (kind == "section") {
            if (letter.size() != 1 || !isCapital(letter[0]))
                throw Failure{where + "a section's letter is one Latin capital"};
            if (!sections.empty() && made.first <= sections.back().last)
                throw Failure{where + "the section does not follow the one before it"};
            sections.push_back(std::move(made));
        } else if (kind == "subsection") {
            if (sections.empty() || letter.size() != 2 || letter[0] != sections.back().letter[0]
                || !isCapital(letter[1]))
                throw Failure{where + "a subsection's letter is its section's and one more"};
            Grouping &section = sections.back();
            const int from =
                section.subsections.empty() ? section.first : section.subsections.back().last + 1;
            if (made.first < from || made.last > section.last
                || (section.subsections.empty() && made.first != section.first))
                throw Failure{where + "the subsection does not follow on within its section"};
            section.subsections.push_back(std::move(made));
        } else {
            throw Failure{where + "the kind is not section or subsection"};
        }
    }
    for (const Grouping &section : sections) {
        if (!section.subsections.empty() && section.subsections.back().last != section.last)
            throw Failure{path + ": the subsections of " + section.letter
                          + " do not reach its last class"};
    }
    return sections;
}

// Sets every grouping's lines from the table's codes, which are in code order, so that each
// grouping's lines follow one another.
void placeLines(std::vector<Grouping> &sections, const std::string &path,
                const std::vector<std::string> &codes)
{
    std::size_t section = 0;
    std::vector<std::size_t> lineCount(sections.size(), 0);
    for (std::size_t line = 0; line < codes.size(); ++line) {
        const int group = classOf(codes[line]);
        while (section < sections.size() && group > sections[section].last)
            ++section;
        if (group < 0 || section == sections.size() || !sections[section].holds(group))
            throw Failure{path + ": " + codes[line] + " is in no section, or out of code order"};
        Grouping &holder = sections[section];
        if (lineCount[section]++ == 0)
            holder.firstLine = line;
        holder.endLine = line + 1;
        if (holder.subsections.empty())
            continue;
        Grouping *sub = nullptr;
        for (Grouping &each : holder.subsections)
            if (each.holds(group))
                sub = &each;
        if (!sub)
            throw Failure{path + ": " + codes[line] + " is in no subsection of " + holder.letter};
        if (sub->endLine == 0)
            sub->firstLine = line;
        else if (sub->endLine != line)
            throw Failure{path + ": " + codes[line] + " is out of code order"};
        sub->endLine = line + 1;
    }
    for (const Grouping &each : sections) {
        if (each.endLine == 0)
            throw Failure{path + ": section " + each.letter + " holds no code of the table"};
        for (const Grouping &sub : each.subsections)
            if (sub.endLine == 0)
                throw Failure{path + ": subsection " + sub.letter + " holds no code of the table"};
    }
}

// A section with one subsection of its own classes and title is not split.
void leaveOutRepeats(std::vector<Grouping> &sections)
{
    for (Grouping &section : sections) {
        const std::vector<Grouping> &subs = section.subsections;
        if (subs.size() == 1 && subs.front().first == section.first
            && subs.front().last == section.last && subs.front().title == section.title)
            section.subsections.clear();
    }
}

void writeGrouping(std::ostream &out, const Grouping &grouping, std::string_view subsections)
{
    out << "    {" << cStringView(grouping.letter) << ",\n     " << cStringView(grouping.title)
        << ",\n     " << grouping.firstLine << ", " << grouping.endLine << ", " << subsections
        << "},\n";
}

std::string generate(char **argv)
{
    const std::string id = argv[1], sectionsPath = argv[2], tablePath = argv[3];
    if (id.size() != 4 || id.find_first_not_of("0123456789") != std::string::npos)
        throw Failure{"the edition's id " + id + " is not four digits"};
    const std::string sectionsText = readOrThrow(sectionsPath);
    const std::string tableText = readOrThrow(tablePath);
    std::vector<Grouping> sections = readGroupings(sectionsPath, sectionsText);
    placeLines(sections, tablePath, codesOf2001(tablePath, tableText));
    leaveOutRepeats(sections);

    std::ostringstream out;
    out << "// Generated by tools/embed_sections from " << sectionsPath << ". Do not edit.\n"
        << "#include \"core/editions_data.h\"\n\n"
        << "namespace okved::detail {\n"
        << "namespace {\n"
        << "constexpr Section kSubsections[] = {\n";
    std::vector<std::size_t> firstSub;
    std::size_t count = 0;
    for (const Grouping &section : sections) {
        firstSub.push_back(count);
        for (const Grouping &sub : section.subsections)
            writeGrouping(out, sub, "{}");
        count += section.subsections.size();
    }
    if (count == 0)
        out << "    {},\n";
    out << "};\n} // namespace\n\n"
        << "extern const Section kSections" << id << "[] = {\n";
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const std::size_t subs = sections[i].subsections.size();
        writeGrouping(out, sections[i],
                      subs == 0 ? std::string("{}")
                                : "{kSubsections + " + std::to_string(firstSub[i]) + ", "
                              + std::to_string(subs) + "}");
    }
    out << "};\nextern const std::size_t kSections" << id << "Count = " << sections.size() << ";\n"
        << "} // namespace okved::detail\n";
    return out.str();
}

} // namespace

int main(int argc, char **argv)
{
    return runCheckingGenerator(argc, argv, "embed_sections", "ID SECTIONS TABLE", 3, generate);
}

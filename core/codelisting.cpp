// SPDX-License-Identifier: MIT
#include "core/codelisting.h"

#include "core/edition.h"
#include "core/encoding.h"
#include "core/transitionkey.h"
#include "core/utils.h"

#include <algorithm>

namespace okved {

namespace {

// The listing's own words. The source is UTF-8, as the lines are.
constexpr std::string_view kHeading = "По кодам, ";
constexpr std::string_view kTowards = " → ";
constexpr std::string_view kCounterpart = "→ ";
constexpr std::string_view kNoSuchCode = " — нет такого кода в ";
constexpr std::string_view kWithdrawnFrom = "исключён: в ";
constexpr std::string_view kWithdrawnEnd = " его нет";
constexpr std::string_view kMain = "основное соответствие";
constexpr std::string_view kAlso = "дополнительное соответствие";
constexpr std::string_view kPlain = "соответствие";
constexpr std::string_view kOfSubCode = " подкода ";
constexpr std::string_view kNothingInKey = "→ переходный ключ этому коду соответствий не даёт";
constexpr std::string_view kFoundByName = " (найдено по названию, не по ключу)";
// The key's provenance note: which of several counterparts fits is a matter of fact about the
// business, which no table knows.
constexpr std::string_view kNotAVerdict =
    "Переходный ключ — это ключ, а не вердикт: где у кода несколько соответствий, подходящее "
    "зависит от того, чем на деле занимается предприятие.";

// The codes of the text as DecodeCodes sees them.
class CodeCollector {
public:
    void codePart(std::string_view part) { m_code.append(part); }
    void codeEnd()
    {
        codes.push_back(std::move(m_code));
        m_code.clear();
    }

    std::vector<std::string> codes;

private:
    std::string m_code;
};

std::vector<std::string> codesOf(std::string_view typed)
{
    CodeCollector collector;
    CodeSplitter splitter;
    splitter.feed(typed, collector);
    splitter.finish(collector);
    return std::move(collector.codes);
}

std::string utf8(std::string_view cp1251)
{
    return cp1251ToUtf8(cp1251);
}

// "ОКВЭД 2:10.11 name": a code always with its edition's label.
std::string labelled(const Edition &edition, std::string_view code, std::string_view name = {})
{
    std::string text = utf8(edition.codeLabel());
    text.append(":").append(code);
    if (!name.empty())
        text.append(" ").append(utf8(name));
    return text;
}

std::string withdrawnNote(const Edition &edition)
{
    return std::string(kWithdrawnFrom) + utf8(edition.fullTitle()) + std::string(kWithdrawnEnd);
}

// The code's own line: its name in the edition, its withdrawal, or that there is no such code.
std::string codeLine(const Edition &edition, std::string_view code, const KeyAnswer &answer)
{
    if (answer.inEdition)
        return labelled(edition, code, answer.name);
    if (answer.withdrawn)
        return labelled(edition, code, answer.name) + " (" + withdrawnNote(edition) + ")";
    return std::string(code) + std::string(kNoSuchCode) + utf8(edition.fullTitle());
}

// One counterpart with what is to be said of it in parentheses: withdrawn, its kind where that
// tells something (an "also" row, or a main one among several), the sub-code it was reached by.
std::string counterpartLine(const Edition &other, const Counterpart &counterpart,
                            const Edition &edition, bool several)
{
    std::vector<std::string> notes;
    if (counterpart.withdrawn)
        notes.push_back(withdrawnNote(other));
    const std::string_view kind = counterpart.kind == KeyKind::Also ? kAlso
        : several                                                   ? kMain
                                                                    : kPlain;
    if (!counterpart.via.empty())
        notes.push_back(std::string(kind) + std::string(kOfSubCode)
                        + labelled(edition, counterpart.via));
    else if (kind != kPlain)
        notes.emplace_back(kind);
    std::string line =
        std::string(kCounterpart) + labelled(other, counterpart.code, counterpart.name);
    for (std::size_t i = 0; i < notes.size(); ++i)
        line.append(i == 0 ? " (" : "; ").append(notes[i]);
    if (!notes.empty())
        line.append(")");
    return line;
}

// The code's lines; `several` is set when the key gives it more than one counterpart.
void listCode(const Edition &edition, const TransitionKey &key, std::string_view code,
              std::vector<std::string> &lines, bool &several)
{
    KeyAnswer answer = key.counterparts(edition, code);
    lines.push_back(codeLine(edition, code, answer));
    const Edition &other = edition.other();
    // The key's order puts an old code's main target first; the other way, the rows naming a
    // code come in the old codes' order, so the main ones are brought forward.
    std::stable_partition(answer.own.begin(), answer.own.end(),
                          [](const Counterpart &given) { return given.kind == KeyKind::Main; });
    const bool many = answer.own.size() + answer.throughSubCodes.size() > 1;
    several = several || many;
    for (const Counterpart &counterpart : answer.own)
        lines.push_back(counterpartLine(other, counterpart, edition, many));
    // A code the edition lacks is in no row of the key, and has no name to search by.
    if (answer.own.empty() && (answer.inEdition || answer.withdrawn)) {
        lines.emplace_back(kNothingInKey);
        for (const Counterpart &found : answer.foundByName)
            lines.push_back(std::string(kCounterpart) + labelled(other, found.code, found.name)
                            + std::string(kFoundByName));
    }
    for (const Counterpart &counterpart : answer.throughSubCodes)
        lines.push_back(counterpartLine(other, counterpart, edition, many));
}

} // namespace

std::vector<std::string> CodeListing(std::string_view typed, const Edition &edition,
                                     const TransitionKey &key)
{
    std::vector<std::string> lines;
    const std::vector<std::string> codes = codesOf(typed);
    if (codes.empty())
        return lines;
    lines.push_back(std::string(kHeading) + utf8(edition.fullTitle()) + std::string(kTowards)
                    + utf8(edition.other().fullTitle()) + ":");
    bool several = false;
    for (const std::string &code : codes)
        listCode(edition, key, code, lines, several);
    if (several)
        lines.emplace_back(kNotAVerdict);
    return lines;
}

} // namespace okved

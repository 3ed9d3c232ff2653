// SPDX-License-Identifier: MIT
#include "core/codelisting.h"

#include "core/edition.h"
#include "core/encoding.h"
#include "core/transitionkey.h"
#include "core/utils.h"

namespace okved {

namespace {

// The listing's own words. The source is UTF-8, as the lines are.
constexpr std::string_view kHeading = "По кодам, ";
constexpr std::string_view kTowards = " → ";
constexpr std::string_view kCounterpart = "→ ";
constexpr std::string_view kNoSuchCode = " — нет такого кода в ";
constexpr std::string_view kOtherMeaningIn = "; в ";
constexpr std::string_view kOtherMeaningIs = " (значение этого кода там, не соответствие): ";
constexpr std::string_view kWithdrawn = "исключён из редакции";
constexpr std::string_view kMain = "основное соответствие";
constexpr std::string_view kAlso = "дополнительное соответствие";
constexpr std::string_view kPlain = "соответствие";
constexpr std::string_view kOfSubCode = " подкода ";
constexpr std::string_view kNothingInKey = "→ переходный ключ этому коду соответствий не даёт";
constexpr std::string_view kFoundByName = "найдено по названию, не по ключу";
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

// "ОКВЭД 2: 10.11 name".
std::string labelled(const Edition &edition, std::string_view code, std::string_view name)
{
    std::string text = LabelledCode(edition, code);
    if (!name.empty())
        text.append(" ").append(utf8(name));
    return text;
}

// What is said of a withdrawn code: the amendment that removed it, where the list knows it.
std::string withdrawnNote(std::string_view withdrawal)
{
    return withdrawal.empty() ? std::string(kWithdrawn) : utf8(withdrawal);
}

// The code's own line: its name in the edition, its withdrawal, or that there is no such code,
// with what the same string names in the other edition.
std::string codeLine(const Edition &edition, const TransitionKey &key, std::string_view code,
                     const KeyAnswer &answer)
{
    if (answer.inEdition)
        return labelled(edition, code, answer.name);
    if (answer.withdrawn)
        return labelled(edition, code, answer.name) + " (" + withdrawnNote(answer.withdrawal) + ")";
    std::string line = std::string(code) + std::string(kNoSuchCode) + utf8(edition.fullTitle());
    const Edition &other = key.otherEnd(edition);
    const KeyAnswer there = key.counterparts(other, code, 0);
    if (there.inEdition || there.withdrawn) {
        line.append(kOtherMeaningIn).append(utf8(other.fullTitle())).append(kOtherMeaningIs);
        line.append(labelled(other, code, there.name));
        if (there.withdrawn)
            line.append(" (").append(withdrawnNote(there.withdrawal)).append(")");
    }
    return line;
}

// The code's lines; `several` is set when the key gives it more than one counterpart.
void listCode(const Edition &edition, const TransitionKey &key, std::string_view code,
              std::vector<std::string> &lines, bool &several)
{
    const KeyAnswer answer = key.counterparts(edition, code);
    lines.push_back(codeLine(edition, key, code, answer));
    const Edition &other = key.otherEnd(edition);
    const bool many = HasSeveralCounterparts(answer);
    several = several || many;
    const auto add = [&](const Counterpart &counterpart) {
        lines.push_back(std::string(kCounterpart)
                        + labelled(other, counterpart.code, counterpart.name)
                        + CounterpartNote(counterpart, edition, many));
    };
    for (const Counterpart &counterpart : answer.own)
        add(counterpart);
    for (const Counterpart &counterpart : answer.throughSubCodes)
        add(counterpart);
    // A code the edition lacks is in no row of the key, and has no name to search by.
    if (answer.keyGivesNothing() && (answer.inEdition || answer.withdrawn)) {
        lines.emplace_back(kNothingInKey);
        for (const Counterpart &found : answer.foundByName)
            add(found);
    }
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
                    + utf8(key.otherEnd(edition).fullTitle()) + ":");
    bool several = false;
    for (const std::string &code : codes)
        listCode(edition, key, code, lines, several);
    if (several)
        lines.emplace_back(kNotAVerdict);
    return lines;
}

std::string LabelledCode(const Edition &edition, std::string_view code)
{
    return utf8(edition.codeLabel()).append(": ").append(code);
}

bool HasSeveralCounterparts(const KeyAnswer &answer)
{
    return answer.own.size() + answer.throughSubCodes.size() > 1;
}

std::string CounterpartNote(const Counterpart &counterpart, const Edition &from, bool several)
{
    std::vector<std::string> notes;
    if (counterpart.withdrawn)
        notes.push_back(withdrawnNote(counterpart.withdrawal));
    const std::string_view kind = counterpart.kind == KeyKind::None ? kFoundByName
        : counterpart.kind == KeyKind::Also                         ? kAlso
        : several                                                   ? kMain
                                                                    : kPlain;
    if (!counterpart.via.empty())
        notes.push_back(std::string(kind) + std::string(kOfSubCode)
                        + LabelledCode(from, counterpart.via));
    else if (kind != kPlain)
        notes.emplace_back(kind);
    std::string note;
    for (std::size_t i = 0; i < notes.size(); ++i)
        note.append(i == 0 ? " (" : "; ").append(notes[i]);
    if (!notes.empty())
        note.append(")");
    return note;
}

} // namespace okved

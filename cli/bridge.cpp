// SPDX-License-Identifier: MIT
#include "cli/bridge.h"

#include "cli/io.h"
#include "cli/records.h"
#include "core/codeindex.h"
#include "core/edition.h"
#include "core/encoding.h"
#include "core/table.h"
#include "core/transitionkey.h"

#include <algorithm>
#include <span>

namespace okved::cli {
namespace {

// The text's own words; the source is UTF-8, as the output is.
constexpr std::string_view kHeading = "Переходный ключ: ";
constexpr std::string_view kTowards = " → ";
constexpr std::string_view kCounterpart = "    → ";
constexpr std::string_view kNothingInKey =
    "    → переходный ключ этому коду соответствий не даёт\n";
constexpr std::string_view kNoSuchCode = " — нет такого кода в ";
constexpr std::string_view kAlso = "дополнительное соответствие";
// This and the next constant end in a space because the sub-code is appended straight after them.
constexpr std::string_view kOfSubCode = "соответствие подкода ";
constexpr std::string_view kAlsoOfSubCode = "дополнительное соответствие подкода ";
constexpr std::string_view kWithdrawn = "исключён из редакции";

// Codes are a few bytes long: a loop compares them sooner than a call to memcmp would.
bool sameShortText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// Gives the word both record formats write for a kind. The switch has no default, so None and a
// value outside the enumeration both end at "none".
std::string_view kindName(KeyKind kind)
{
    switch (kind) {
    case KeyKind::Main: return "main";
    case KeyKind::Also: return "also";
    case KeyKind::None: break;
    }
    return "none";
}

// The records have always named a withdrawn target by the withdrawn list's text: its note where
// its last name is not known.
std::string_view shownName(const Counterpart &counterpart)
{
    return counterpart.withdrawn && counterpart.name.empty() ? counterpart.withdrawal
                                                             : counterpart.name;
}

// The parts of the records after the code, as the class comment lays them out. A code that is
// not withdrawn has the same records with and without its sub-codes' rows, but for those rows.
std::string textAnswer(const KeyAnswer &answer, std::span<const Counterpart> counterparts)
{
    // The text starts right after the code, which make() puts in front; hence the space before the
    // name. With no name, the parenthesis or the line break follows the code directly.
    std::string text;
    if (!answer.name.empty()) {
        text.push_back(' ');
        appendUtf8(answer.name, text);
    }
    if (answer.withdrawn) {
        text.append(" (");
        // The list's own note on the withdrawal takes the place of the fixed words, so the
        // parentheses are never empty.
        if (answer.withdrawal.empty())
            text.append(kWithdrawn);
        else
            appendUtf8(answer.withdrawal, text);
        text.push_back(')');
    }
    text.push_back('\n');
    if (counterparts.empty())
        text.append(kNothingInKey);
    for (const Counterpart &counterpart : counterparts) {
        text.append(kCounterpart).append(counterpart.code).push_back(' ');
        appendUtf8(shownName(counterpart), text);
        const bool also = counterpart.kind == KeyKind::Also;
        const bool sub = !counterpart.via.empty();
        // One pair of parentheses holds all the notes. For a withdrawn counterpart of kind Also
        // reached through 01.1 they read "дополнительное соответствие подкода 01.1; исключён из
        // редакции"; a withdrawn one with neither trait gets the last part alone, without the ";
        // ".
        if (also || sub || counterpart.withdrawn) {
            text.append(" (");
            if (sub)
                text.append(also ? kAlsoOfSubCode : kOfSubCode).append(counterpart.via);
            else if (also)
                text.append(kAlso);
            if (counterpart.withdrawn)
                text.append(also || sub ? "; " : "").append(kWithdrawn);
            text.push_back(')');
        }
        text.push_back('\n');
    }
    return text;
}

// What NOTE says of a record: the sub-code a row was reached through, and a withdrawn code,
// with the note on its withdrawal where the code is the one typed and the list gives one.
std::string tsvNote(const KeyAnswer &answer, const Counterpart &counterpart)
{
    // The parts are parted by a space only where something stands before them. A row through 01.1
    // to a withdrawn counterpart, for a typed code itself withdrawn with a note, gives "01.1
    // withdrawn withdrawn: " and the note: the first "withdrawn" is the counterpart's, the second
    // the typed code's.
    std::string note(counterpart.via);
    if (counterpart.withdrawn)
        note.append(note.empty() ? "" : " ").append("withdrawn");
    if (answer.withdrawn) {
        note.append(note.empty() ? "" : " ").append("withdrawn");
        if (!answer.withdrawal.empty()) {
            note.append(": ");
            appendTsvField(answer.withdrawal, note);
        }
    }
    return note;
}

// Gives one string for each record instead of one text, so that make() can put the typed code
// before each and note where each ends.
std::vector<std::string> tsvAnswer(std::string_view code, const KeyAnswer &answer,
                                   std::span<const Counterpart> counterparts)
{
    // The fields that all the code's records share. The leading tab closes the typed code's field,
    // and the last one opens KIND.
    std::string own("\t");
    appendTsvField(code, own);
    own.push_back('\t');
    appendTsvField(answer.name, own);
    own.push_back('\t');
    std::vector<std::string> records;
    // A code without counterparts still gets a record. The three tabs after "none" leave
    // OTHER_CODE, OTHER_NAME and NOTE empty, which keeps the seven fields of a full record.
    if (counterparts.empty())
        records.push_back(own + "none\t\t\t\n");
    for (const Counterpart &counterpart : counterparts) {
        std::string record = own;
        // A row reached through a sub-code is "sub" whatever its kind, so main and also are not
        // told apart there; the JSON record keeps both the kind and the sub-code.
        record.append(counterpart.via.empty() ? kindName(counterpart.kind) : "sub").push_back('\t');
        appendTsvField(counterpart.code, record);
        record.push_back('\t');
        appendTsvField(shownName(counterpart), record);
        record.append("\t").append(tsvNote(answer, counterpart)).append("\n");
        records.push_back(std::move(record));
    }
    return records;
}

std::string jsonAnswer(std::string_view code, const KeyAnswer &answer,
                       std::span<const Counterpart> counterparts)
{
    // The first quote closes the "typed" string that the record's start opened and the code
    // filled, so this tail is valid only after those two.
    std::string json("\",\"match\":{");
    appendJsonField("code", code, json);
    json.push_back(',');
    appendJsonField("name", answer.name, json);
    // Written only when true, unlike the counterparts' "withdrawn", which each of them carries as
    // true or false.
    if (answer.withdrawn) {
        json.append(",\"withdrawn\":true");
        if (!answer.withdrawal.empty()) {
            json.push_back(',');
            appendJsonField("note", answer.withdrawal, json);
        }
    }
    json.append("},\"counterparts\":[");
    for (const Counterpart &counterpart : counterparts) {
        // Comparing addresses tells the first element without a counter; it works because the loop
        // takes the elements by reference.
        if (&counterpart != &counterparts.front())
            json.push_back(',');
        json.push_back('{');
        appendJsonField("code", counterpart.code, json);
        json.push_back(',');
        appendJsonField("name", shownName(counterpart), json);
        json.append(",\"kind\":\"").append(kindName(counterpart.kind)).append("\",\"withdrawn\":");
        json.append(counterpart.withdrawn ? "true" : "false");
        if (!counterpart.via.empty()) {
            json.push_back(',');
            appendJsonField("via", counterpart.via, json);
        }
        json.push_back('}');
    }
    json.append("]}\n");
    return json;
}

// Made once, as it does not depend on the code: the caller writes the typed code before it. The
// TSV form has three tabs on either side of "none", the same seven fields as a match.
std::string missAnswer(Format format, const Edition &edition)
{
    switch (format) {
    case Format::Text: return std::string(kNoSuchCode) + cp1251ToUtf8(edition.fullTitle()) + "\n";
    case Format::Tsv: return "\t\t\tnone\t\t\t\n";
    case Format::Json: break;
    }
    return "\",\"match\":null,\"counterparts\":[]}\n";
}

} // namespace

BridgeAnswers::BridgeAnswers(const Edition &edition, const TransitionKey &key, Format format,
                             bool perLine, bool subCodes)
    : m_edition(edition), m_index(edition.codeIndex()), m_key(key), m_format(format),
      m_perLine(perLine), m_subCodes(subCodes), m_miss(missAnswer(format, edition)),
      m_heading(std::string(kHeading) + cp1251ToUtf8(edition.fullTitle()) + std::string(kTowards)
                + cp1251ToUtf8(key.otherEnd(edition).fullTitle()) + "\n")
{
    const ClassifierTable &table = edition.table();
    m_made.resize(table.count());
    // One entry for each record in table order, so that a line number indexes m_codes and m_made
    // alike; find() relies on this.
    for (const Record &record : table.records()) {
        m_codes.push_back(record.code);
        m_longestCode = std::max(m_longestCode, m_codes.back().size());
    }
    for (const WithdrawnCode &gone : key.withdrawn()) {
        // Only codes that the key counts as withdrawn for this edition are taken from its list.
        if (key.counterparts(edition, gone.code, 0).withdrawn) {
            m_withdrawn.emplace_back(gone.code, make(gone.code));
            // Withdrawn codes count towards the longest too; otherwise the decoder would treat one
            // longer than every current code as a miss without looking it up.
            m_longestCode = std::max(m_longestCode, gone.code.size());
        }
    }
}

// The pointer stays good as long as this object: m_made gets its size in the constructor, an
// answer once made is not replaced, and m_withdrawn does not grow later.
const BridgeAnswers::Answer *BridgeAnswers::find(std::string_view code)
{
    // The batch index answers in a probe or two which line first holds the code; that is the
    // code's own line unless an earlier name holds it too, which the slower exact lookup settles.
    std::size_t line = m_index.firstLineNumberHolding(code);
    // The test for kNoLine has to come first, as that value must not index m_codes.
    if (line != CodeIndex::kNoLine && !sameShortText(m_codes[line], code)) {
        const std::optional<std::size_t> own = m_edition.lineOfCode(code);
        line = own ? *own : CodeIndex::kNoLine;
    }
    // Reached both when no line holds the code and when it stands only inside names; a withdrawn
    // code may be either.
    if (line == CodeIndex::kNoLine)
        return findWithdrawn(code);
    std::optional<Answer> &made = m_made[line];
    // By now the line is the code's own, so the answer kept under it serves each later meeting of
    // the same code.
    if (!made)
        made = make(code);
    return &*made;
}

const BridgeAnswers::Answer *BridgeAnswers::findWithdrawn(std::string_view code) const
{
    for (const auto &[withdrawn, answer] : m_withdrawn) {
        if (sameShortText(withdrawn, code))
            return &answer;
    }
    return nullptr;
}

BridgeAnswers::Answer BridgeAnswers::make(std::string_view code) const
{
    // The key's rows alone, unless the sub-codes' are asked for: the names a search would find
    // are not the key's word on this code.
    const KeyAnswer key = m_subCodes ? m_key.counterparts(m_edition, code, 0)
                                     : m_key.ownCounterparts(m_edition, code);
    // The key's own rows go first and the sub-codes' after them, the order in which the formatters
    // write them.
    std::vector<Counterpart> counterparts = key.own;
    if (m_subCodes)
        counterparts.insert(counterparts.end(), key.throughSubCodes.begin(),
                            key.throughSubCodes.end());
    std::vector<std::string> tails;
    switch (m_format) {
    case Format::Text: tails = {textAnswer(key, counterparts)}; break;
    case Format::Tsv: tails = tsvAnswer(code, key, counterparts); break;
    case Format::Json: tails = {jsonAnswer(code, key, counterparts)}; break;
    }
    // Per line the start stays empty here, because it carries a line number that differs each time
    // the kept answer is used; the decoder writes it then.
    std::string start; // the records' common start, made part of them when there are no lines
    if (!m_perLine)
        appendRecordStart(m_format, false, 0, start);
    Answer answer;
    for (const std::string &tail : tails) {
        answer.bytes.append(start).append(code).append(tail);
        // Ends are offsets into the joined bytes: records of 40 and 35 bytes give 40 and 75.
        answer.ends.push_back(answer.bytes.size());
    }
    return answer;
}

BridgeDecoder::BridgeDecoder(BridgeAnswers &answers, StandardOutput &out)
    : m_answers(answers), m_out(out), m_input(*this, answers.perLine()),
      m_code(answers.longestCode()), m_recordStart(answers.format(), answers.perLine())
{
}

void BridgeDecoder::codePart(std::string_view part)
{
    // The callback lets a code too long to hold be preceded by its record's start before its bytes
    // go out.
    m_code.add(part, m_out, [this] { writeRecordStart(); });
}

void BridgeDecoder::codeEnd()
{
    // The start and the code itself have already gone out as the parts came, so only the rest of
    // the record is owed.
    if (m_code.tooLong()) {
        m_out.write(m_answers.miss());
        m_code.clear();
        return;
    }
    const BridgeAnswers::Answer *answer = m_answers.find(m_code.code());
    if (!answer) {
        // This code was short enough to be held, so nothing of it has been written yet: start,
        // code and miss all go out now.
        writeRecordStart();
        m_out.write(m_code.code());
        m_out.write(m_answers.miss());
    } else if (!m_answers.perLine()) {
        m_anyMatched = true;
        // The kept bytes already contain each record's start, so writeRecordStart() would double
        // it; only the heading may still be due.
        writeHeadingOnce();
        m_out.write(answer->bytes);
    } else {
        m_anyMatched = true;
        std::size_t start = 0;
        // Cuts the kept bytes back into records, each needing its own line start: ends of 40 and
        // 75 give bytes 0 to 39, then 40 to 74.
        for (const std::size_t end : answer->ends) {
            writeRecordStart();
            m_out.write(std::string_view(answer->bytes).substr(start, end - start));
            start = end;
        }
    }
    m_code.clear();
}

// Called ahead of matches and misses alike, so the heading stands above the first answer whichever
// it is, and input without a code gets none.
void BridgeDecoder::writeHeadingOnce()
{
    if (m_answers.format() == Format::Text && !m_headingWritten) {
        m_out.write(m_answers.heading());
        m_headingWritten = true;
    }
}

void BridgeDecoder::writeRecordStart()
{
    writeHeadingOnce();
    // The number is read at the moment of writing, so this must run while m_input is still on the
    // code's line.
    m_out.write(m_recordStart.of(m_input.lineNumber()));
}

} // namespace okved::cli

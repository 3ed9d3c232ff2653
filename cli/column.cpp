// SPDX-License-Identifier: MIT
#include "cli/column.h"

#include "cli/codefield.h"
#include "cli/io.h"
#include "cli/keychoice.h"
#include "core/edition.h"
#include "core/table.h"
#include "core/transitionkey.h"

#include <algorithm>
#include <vector>

namespace okved::cli {
namespace {

// A table's worth of distinct values is kept; past that the store starts again, so that memory
// stays flat for a file whose every row is another value.
constexpr std::size_t kMostValuesKept = 20000;
// Nor do their answers hold more than this (a field may hold thousands of codes).
constexpr std::size_t kMostValueBytes = 64 * 1024 * 1024;
// Every code of either edition, and as many runs of code characters besides.
constexpr std::size_t kMostCodesKept = 4096;

constexpr std::string_view kCodeSeparator = ", ";
constexpr std::string_view kNameSeparator = " | ";
constexpr std::string_view kStatusSeparator = "; ";

// The words of STATUS; the source is UTF-8, the answers Windows-1251.
constexpr std::string_view kReadAs = "прочитан как ";
constexpr std::string_view kNoSuchCode = "нет такого кода в ";
constexpr std::string_view kWithdrawnFrom = "исключён из ";
constexpr std::string_view kNotIn = "нет в ";
constexpr std::string_view kNameUnknown = "его наименование неизвестно";
constexpr std::string_view kSeveralCodes = "несколько кодов: ";
constexpr std::string_view kNoCode = "нет кода";
constexpr std::string_view kMainWithdrawn = "основное соответствие исключено из ";
constexpr std::string_view kSeveralMain = "несколько основных соответствий";
constexpr std::string_view kOnlyThroughSubCodes = "соответствия только через подкоды";
constexpr std::string_view kNoneInKey = "в переходном ключе соответствий нет";
// make() closes the bracket opened here, after the subcode.
constexpr std::string_view kThrough = " (через ";
constexpr std::string_view kWithdrawnMark = " (исключён)";

// Appends `parts` joined with `separator` to `text`, all Windows-1251.
template <class Part>
void appendJoined(const std::vector<Part> &parts, std::string_view separator, std::string &text)
{
    for (std::size_t i = 0; i < parts.size(); ++i)
        text.append(i == 0 ? std::string_view() : separator).append(parts[i]);
}

// Appends Windows-1251 text in `encoding`.
void appendInEncoding(std::string_view cp1251, TextEncoding encoding, std::string &out)
{
    if (encoding == TextEncoding::Utf8)
        appendUtf8(cp1251, out);
    else
        out.append(cp1251);
}

bool isAscii(std::string_view text)
{
    // Where char is signed, a byte past 0x7F is negative and would pass the test without the cast.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void addOnce(std::vector<std::string> &parts, std::string part)
{
    if (std::find(parts.begin(), parts.end(), part) == parts.end())
        parts.push_back(std::move(part));
}

} // namespace

void appendDelimitedField(std::string_view text, char delimiter, std::string &out)
{
    const auto holds = [text](char c) { return text.find(c) != std::string_view::npos; };
    if (!holds(delimiter) && !holds('"') && !holds('\r') && !holds('\n')) {
        out.append(text);
        return;
    }
    // With ';' as the delimiter, a;b goes out as "a;b", and x "y";z as "x ""y"";z".
    out.push_back('"');
    for (const char c : text) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

ColumnAnswers::ColumnAnswers(const Edition &edition, const ColumnOptions &options)
    : m_edition(edition), m_options(options), m_codes(kMostCodesKept)
{
}

// The pointer is not checked, so this may be called with the bridge on and not otherwise; make()
// keeps to that.
const TransitionKey &ColumnAnswers::key() const
{
    return *bridgeKey(m_edition);
}

// The tables hold offsets into the stores, and the stores hold bytes in one encoding, so all four
// are emptied together. Views given out before are dead after this. make() converts to m_output
// from here on.
void ColumnAnswers::answerIn(TextEncoding output)
{
    m_output = output;
    m_values.clear();
    m_valuesStore.clear();
    m_codes = PackedCodeTable<Stored>(kMostCodesKept);
    m_codesStore.clear();
}

// A value that packs into a nonzero number goes to m_codes, where nothing is dropped until the
// output encoding changes. Other values, and codes first met once m_codes is full, go to m_values,
// which starts again at its limits. A new answer is made straight in the store that belongs to its
// table.
ColumnAnswers::Held ColumnAnswers::held(std::string_view cp1251)
{
    if (const std::uint32_t packed = PackedCode::of(cp1251)) {
        if (const Stored *made = m_codes.find(packed))
            return {*made, m_codesStore};
        if (m_codes.size() < kMostCodesKept) {
            m_codes.add(packed, make(cp1251, m_codesStore));
            return {*m_codes.find(packed), m_codesStore};
        }
    }
    const auto made = m_values.find(cp1251);
    if (made != m_values.end())
        return {made->second, m_valuesStore};
    // Tested before the new answer is made, so one answer may carry the store past the byte limit.
    // The entries are offsets into the store, so neither can be cleared without the other.
    if (m_values.size() >= kMostValuesKept || m_valuesStore.size() >= kMostValueBytes) {
        m_values.clear();
        m_valuesStore.clear();
    }
    const Stored stored = make(cp1251, m_valuesStore);
    return {m_values.emplace(std::string(cp1251), stored).first->second, m_valuesStore};
}

// A value read from UTF-8 is looked up in Windows-1251; a code as it stands is ASCII, the same
// bytes in either.
ColumnAnswers::Held ColumnAnswers::heldAsRead(std::string_view value, TextEncoding input)
{
    // The converted string lives for this call alone. That is enough: held() copies it for its
    // key, and what it returns refers to the table and the store.
    if (input == TextEncoding::Utf8 && !isAscii(value))
        return held(utf8ToCp1251(value));
    return held(value);
}

ColumnAnswers::Added ColumnAnswers::forValue(std::string_view value, TextEncoding input,
                                             TextEncoding output)
{
    // The view points into a store that a later make() may reallocate, so it must be used before
    // another value is asked for.
    const auto added = [](const Stored &stored, const std::string &store) {
        return Added{std::string_view(store.data() + stored.at, stored.size), stored.anyKnown};
    };
    // Most rows hold a code as it stands, answered before.
    if (output == m_output) {
        // The input's encoding need not be looked at here. held() adds nonzero keys alone, so a
        // value that does not pack has no entry and goes the longer way below.
        if (const Stored *made = m_codes.find(PackedCode::of(value)))
            return added(*made, m_codesStore);
    } else {
        answerIn(output);
    }
    const Held found = heldAsRead(value, input);
    return added(found.stored, found.store);
}

std::string ColumnAnswers::withRemark(std::string_view value, TextEncoding input,
                                      TextEncoding output, std::string_view remarkUtf8)
{
    if (output != m_output)
        answerIn(output);
    const Held found = heldAsRead(value, input);
    // The answer is cut at its stored sizes: up to statusAt the fields before STATUS, up to size
    // STATUS with its delimiter and quotes, then statusSize bytes of the same STATUS unquoted. The
    // remark is joined to the unquoted copy and the whole quoted anew, since text added after a
    // closing quote would break the field.
    const std::string_view answer = std::string_view(found.store).substr(found.stored.at);
    std::string status(answer.substr(found.stored.size, found.stored.statusSize));
    if (!status.empty())
        status.append(kStatusSeparator);
    appendInEncoding(utf8ToCp1251(remarkUtf8), output, status);
    std::string added(answer.substr(0, found.stored.statusAt));
    added.push_back(m_options.delimiter);
    appendDelimitedField(status, m_options.delimiter, added);
    return added;
}

// What counterparts() says of the code itself, without the counterparts: all that column mode
// shows without the bridge.
KeyAnswer ColumnAnswers::ownAnswer(std::string_view code) const
{
    KeyAnswer answer;
    // The edition is asked first, and the withdrawn codes only when it lacks the code. A code
    // found in neither place leaves the answer untouched, which make() reports as no such code.
    if (const std::optional<std::size_t> line = m_edition.lineOfCode(code)) {
        answer.inEdition = true;
        answer.name = m_edition.table().record(*line).name;
    } else if (const WithdrawnCode *withdrawn = withdrawnFrom(m_edition, code)) {
        answer.withdrawn = true;
        answer.name = withdrawn->lastName();
        answer.withdrawal = withdrawn->withdrawal();
    }
    return answer;
}

// Reads the codes, gathers the parts of every field over all of them, then joins the parts into
// one Windows-1251 text and appends it to `store` in m_output. Nothing already in the store is
// changed. The lists of views need `codes` to stay alive and unmoved until the fields are joined.
ColumnAnswers::Stored ColumnAnswers::make(std::string_view cp1251, std::string &store)
{
    const std::vector<FieldCode> codes = readFieldCodes(cp1251, m_edition);
    const bool several = codes.size() > 1;
    // The codes and names are views of `codes`, the editions and the key.
    std::vector<std::string_view> codeTexts, names, mainNames;
    std::vector<std::string> status, mains, others;
    bool anyKnown = false;
    // The loop below then does nothing, but every field is still written, empty except for STATUS,
    // so the row keeps its number of fields.
    if (codes.empty())
        status.push_back(utf8ToCp1251(kNoCode));
    if (several)
        status.push_back(utf8ToCp1251(kSeveralCodes) + std::to_string(codes.size()));
    for (const FieldCode &code : codes) {
        // With several codes, each remark names the code it is about.
        const std::string about = several ? code.code + ": " : std::string();
        codeTexts.push_back(code.code);
        if (code.repaired()) {
            // Names the text as typed instead of using `about`, which holds the mended code: in a
            // list "1.11" gives "1.11 прочитан как 01.11", and alone just "прочитан как 01.11".
            status.push_back((several ? code.typed + " " : std::string()) + utf8ToCp1251(kReadAs)
                             + code.code);
        }
        const KeyAnswer answer =
            m_options.bridge ? key().counterparts(m_edition, code.code, 0) : ownAnswer(code.code);
        anyKnown = anyKnown || answer.inEdition;
        if (answer.withdrawn) {
            // An empty note on the withdrawal stands for a known name. Either way one entry goes
            // into `names`.
            const bool nameKnown = answer.withdrawal.empty();
            names.emplace_back(answer.name);
            // "исключён из ОК 029-2014 (...)", or with the note on the amendment in its place
            // "нет в ОК 029-2014 (...): исключён изменением 3/2015; его наименование неизвестно".
            std::string remark = about;
            if (nameKnown) {
                remark.append(utf8ToCp1251(kWithdrawnFrom)).append(m_edition.fullTitle());
            } else {
                remark.append(utf8ToCp1251(kNotIn)).append(m_edition.fullTitle()).append(": ");
                remark.append(answer.withdrawal)
                    .append(kStatusSeparator)
                    .append(utf8ToCp1251(kNameUnknown));
            }
            status.push_back(std::move(remark));
        } else if (answer.inEdition) {
            names.emplace_back(answer.name);
        } else {
            // An empty name keeps NAME in step with CODE: when the second of three codes is
            // unknown, the field reads "A |  | C". The counterparts are then skipped, so such a
            // code gets no remark about the key.
            names.emplace_back();
            status.push_back(about + utf8ToCp1251(kNoSuchCode) + m_edition.fullTitle());
            continue;
        }
        if (!m_options.bridge)
            continue;
        // Counted for each code and before duplicates are dropped, because `mains` is shared by
        // all the codes of the field and its size would not tell how many this one has.
        std::size_t ownMains = 0;
        bool withdrawnMain = false;
        for (const Counterpart &counterpart : answer.own) {
            const std::string shown = std::string(counterpart.code)
                + (counterpart.withdrawn ? utf8ToCp1251(kWithdrawnMark) : std::string());
            if (counterpart.kind == KeyKind::Main) {
                ++ownMains;
                withdrawnMain = withdrawnMain || counterpart.withdrawn;
                // A main counterpart shared by two codes is listed once. Its name is added only if
                // `mains` grew, so that MAIN and MAIN_NAME stay in step.
                const std::size_t before = mains.size();
                addOnce(mains, shown);
                if (mains.size() > before)
                    mainNames.emplace_back(counterpart.name);
            } else {
                addOnce(others, shown);
            }
        }
        // These go to OTHER whatever their kind. The subcode is part of the text compared, so one
        // counterpart reached through two subcodes is listed twice.
        for (const Counterpart &counterpart : answer.throughSubCodes) {
            addOnce(others,
                    std::string(counterpart.code)
                        + (counterpart.withdrawn ? utf8ToCp1251(kWithdrawnMark) : "")
                        + utf8ToCp1251(kThrough) + std::string(counterpart.via) + ")");
        }
        // Two main counterparts, one of them withdrawn, bring both this remark and the next. The
        // last two remarks exclude each other, and both need a code with no counterparts of its
        // own.
        if (ownMains > 1)
            status.push_back(about + utf8ToCp1251(kSeveralMain));
        if (withdrawnMain)
            status.push_back(about + utf8ToCp1251(kMainWithdrawn)
                             + key().otherEnd(m_edition).fullTitle());
        if (answer.own.empty() && !answer.throughSubCodes.empty())
            status.push_back(about + utf8ToCp1251(kOnlyThroughSubCodes));
        if (answer.own.empty() && answer.throughSubCodes.empty())
            status.push_back(about + utf8ToCp1251(kNoneInKey));
    }

    std::string &fields = m_fields;
    std::string &text = m_fieldText;
    fields.clear();
    // Each call leaves the unquoted text of its field in `text`, where the next call overwrites
    // it.
    const auto field = [&](const auto &parts, std::string_view separator) {
        text.clear();
        appendJoined(parts, separator, text);
        fields.push_back(m_options.delimiter);
        appendDelimitedField(text, m_options.delimiter, fields);
    };
    // The order of these calls must match headerNames(), and their number the delimiters in
    // withoutValue().
    field(codeTexts, kCodeSeparator);
    field(names, kNameSeparator);
    if (m_options.bridge) {
        field(mains, kCodeSeparator);
        field(mainNames, kNameSeparator);
        field(others, kCodeSeparator);
    }
    const std::size_t statusAt = fields.size();
    field(status, kStatusSeparator);
    // Still the STATUS text, as that field was written last; a field added after it would break
    // this.
    const std::string_view statusText = text;

    const std::size_t at = store.size();
    // Sizes are measured in the store and not in `fields`, since a Cyrillic letter is one byte
    // there and two in UTF-8. For example, ";01.11;NAME;" with an empty STATUS gives statusAt 11,
    // size 12 and statusSize 0. Converting in three steps is what yields the three lengths.
    appendInEncoding(std::string_view(fields).substr(0, statusAt), m_output, store);
    Stored stored;
    stored.at = static_cast<std::uint32_t>(at);
    stored.statusAt = static_cast<std::uint32_t>(store.size() - at);
    appendInEncoding(std::string_view(fields).substr(statusAt), m_output, store);
    stored.size = static_cast<std::uint32_t>(store.size() - at);
    appendInEncoding(statusText, m_output, store);
    stored.statusSize = static_cast<std::uint32_t>(store.size() - at - stored.size);
    stored.anyKnown = anyKnown;
    return stored;
}

std::string ColumnAnswers::withoutValue(std::string_view statusUtf8, TextEncoding output) const
{
    // One delimiter for each added field, with the text of the last one after them: without the
    // bridge ";;;" and then the status, which leaves CODE and NAME empty.
    std::string fields(m_options.bridge ? 6 : 3, m_options.delimiter);
    appendDelimitedField(utf8ToCp1251(statusUtf8), m_options.delimiter, fields);
    std::string added;
    appendInEncoding(fields, output, added);
    return added;
}

std::string ColumnAnswers::headerNames() const
{
    std::string names;
    for (const std::string_view name : m_options.bridge
             ? std::vector<std::string_view>{"CODE", "NAME", "MAIN", "MAIN_NAME", "OTHER", "STATUS"}
             : std::vector<std::string_view>{"CODE", "NAME", "STATUS"})
        names.append(1, m_options.delimiter).append(name);
    return names;
}

ColumnDecoder::ColumnDecoder(ColumnAnswers &answers, const ColumnOptions &options,
                             TextEncoding input, StandardOutput &out)
    : m_answers(answers), m_reader(options.delimiter, options.column), m_input(input),
      m_output(options.encoding.value_or(input)), m_header(options.header), m_out(out)
{
}

void ColumnDecoder::feed(std::string_view bytes)
{
    // Only UTF-8 has a byte order mark; in Windows-1251 its bytes are three letters.
    if (!m_started && m_input != TextEncoding::Utf8)
        m_started = true;
    if (!m_started) {
        // A byte order mark may come cut between pieces: the first bytes wait until it is told.
        m_start.append(bytes);
        // Waits while the bytes so far, none included, are a beginning of the mark. The first byte
        // that differs ends the wait, and all that was kept is read as text.
        if (m_start.size() < kUtf8Bom.size() && kUtf8Bom.starts_with(m_start))
            return;
        m_started = true;
        std::string_view start(m_start);
        if (start.starts_with(kUtf8Bom)) {
            start.remove_prefix(kUtf8Bom.size());
            if (m_output == TextEncoding::Utf8)
                m_out.write(kUtf8Bom);
        }
        m_reader.feed(start, *this);
        // Must come before m_start is let go, as m_value may be a view into it.
        holdValue();
        m_start = std::string();
        return;
    }
    m_reader.feed(bytes, *this);
    holdValue();
}

void ColumnDecoder::finish()
{
    if (!m_started) {
        m_started = true;
        // The input ended while its first bytes could still have become a mark, so they are text
        // after all. m_start is left as it is, because m_value may view it until the reader's
        // finish() has reported the last row.
        m_reader.feed(m_start, *this);
    }
    m_reader.finish(*this);
    if (m_input == TextEncoding::Utf8 && m_output == TextEncoding::Cp1251) {
        m_converted.clear();
        m_toCp1251.finish(m_converted);
        m_out.write(m_converted);
    }
}

void ColumnDecoder::field(std::string_view piece)
{
    // The piece is dropped but the flag stays until the row ends. A shorter piece may still be
    // added later; that does no harm, since rowEnd() does not look up a value marked too long.
    if (m_value.size() + piece.size() > kLongestValue) {
        m_valueTooLong = true;
        return;
    }
    if (m_value.empty()) {
        m_value = piece;
        return;
    }
    // Moves a first part that is still a view into m_held before more is added. The view is set
    // again afterwards, as append() may have moved the bytes.
    holdValue();
    m_held.append(piece);
    m_value = m_held;
}

// A value in parts, or one that goes on in the next piece, stops being a view of the piece.
void ColumnDecoder::holdValue()
{
    if (m_valueHeld || m_value.empty())
        return;
    m_held.assign(m_value);
    m_value = m_held;
    m_valueHeld = true;
}

// The row's own bytes, in the output's encoding, where it is not the input's.
void ColumnDecoder::writeConverted(std::string_view piece)
{
    // rowText() calls this only where the encodings differ, so the input's alone tells the
    // direction.
    if (m_input == TextEncoding::Cp1251) {
        m_out.writeUtf8(piece);
    } else {
        m_out.write(m_toCp1251.converted(piece, m_converted));
    }
}

void ColumnDecoder::rowEnd(const RowEnd &row)
{
    // A character cut off at the row's end (broken UTF-8) goes out before the added fields.
    if (m_input == TextEncoding::Utf8 && m_output == TextEncoding::Cp1251) {
        m_converted.clear();
        m_toCp1251.finish(m_converted);
        m_out.write(m_converted);
    }
    // Must be worked out before m_rows is raised. A header row gets the names even if it is blank
    // or broken.
    const bool headerRow = m_header && m_rows == 0;
    const bool blank = !m_rowHasText && row.fields == 1;
    ++m_rows;
    if (headerRow) {
        // Columns count from 0, so column 2 needs three fields: a row of two has 2 <= 2 and is
        // remarked on.
        m_out.write(m_answers.headerNames()); // ASCII, the same in either encoding
    } else if (blank || row.fields <= m_answers.column() || m_valueTooLong || row.openQuote
               || row.textAfterQuote) {
        writeRemarked(row, blank);
    } else {
        const ColumnAnswers::Added added = m_answers.forValue(m_value, m_input, m_output);
        m_anyKnown = m_anyKnown || added.anyKnown;
        m_out.write(added.bytes);
    }
    for (const char c : row.lineEnd) // a byte or two: no call to copy them
        m_out.put(c);
    // Whatever is left set here would be taken for part of the next row; a stale m_valueTooLong,
    // for one, would keep its value from being read.
    m_value = {};
    m_held.clear();
    m_valueHeld = false;
    m_valueTooLong = false;
    m_rowHasText = false;
}

// The added fields of a row whose STATUS says what is wrong with the row itself.
void ColumnDecoder::writeRemarked(const RowEnd &row, bool blank)
{
    // Comes first, so that a blank row is not also reported as lacking the column.
    if (blank) {
        m_out.write(m_answers.withoutValue("пустая строка", m_output));
        return;
    }
    std::string problems;
    const auto problem = [&problems](std::string_view utf8) {
        problems.append(problems.empty() ? "" : std::string(kStatusSeparator)).append(utf8);
    };
    if (row.openQuote)
        problem("кавычка не закрыта до конца файла");
    if (row.textAfterQuote)
        problem("текст после закрывающей кавычки");
    // The quote problems can stand beside either of these. A missing or overlong value gets empty
    // fields, while one that was read is still answered, with the problems added to its STATUS.
    if (row.fields <= m_answers.column()) {
        problem("нет столбца " + std::to_string(m_answers.column() + 1));
        m_out.write(m_answers.withoutValue(problems, m_output));
    } else if (m_valueTooLong) {
        problem("поле длиннее " + std::to_string(kLongestValue / 1024) + " КБ не прочитано");
        m_out.write(m_answers.withoutValue(problems, m_output));
    } else {
        // withRemark() returns text alone, so forValue() is asked whether a code was known, and
        // not even that once one has been. The answer it makes is then held for withRemark().
        m_anyKnown = m_anyKnown || m_answers.forValue(m_value, m_input, m_output).anyKnown;
        m_out.write(m_answers.withRemark(m_value, m_input, m_output, problems));
    }
}

} // namespace okved::cli

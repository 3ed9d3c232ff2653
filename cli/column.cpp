// SPDX-License-Identifier: MIT
#include "cli/column.h"

#include "cli/codefield.h"
#include "cli/io.h"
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
constexpr std::string_view kThrough = " (через ";
constexpr std::string_view kWithdrawnMark = " (исключён)";

// Joins `parts` with `separator`, all Windows-1251.
std::string joined(const std::vector<std::string> &parts, std::string_view separator)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text.append(i == 0 ? std::string_view() : separator).append(parts[i]);
    return text;
}

void addOnce(std::vector<std::string> &parts, std::string part)
{
    if (std::find(parts.begin(), parts.end(), part) == parts.end())
        parts.push_back(std::move(part));
}

} // namespace

void appendDelimitedField(std::string_view text, char delimiter, std::string &out)
{
    const bool quoted =
        text.find_first_of(std::string{delimiter, '"', '\r', '\n'}) != std::string_view::npos;
    if (!quoted) {
        out.append(text);
        return;
    }
    out.push_back('"');
    for (const char c : text) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

ColumnAnswers::ColumnAnswers(const Edition &edition, const TransitionKey &(*key)(),
                             const ColumnOptions &options)
    : m_edition(edition), m_key(key), m_options(options), m_codes(kMostCodesKept)
{
    m_madeForCodes.reserve(kMostCodesKept);
}

const ColumnAnswers::Added &ColumnAnswers::forValue(std::string_view cp1251)
{
    if (const std::uint32_t packed = PackedCode::of(cp1251)) {
        if (const std::uint32_t *made = m_codes.find(packed))
            return m_madeForCodes[*made];
        if (m_madeForCodes.size() < kMostCodesKept) {
            m_codes.add(packed, static_cast<std::uint32_t>(m_madeForCodes.size()));
            m_madeForCodes.push_back(make(cp1251));
            return m_madeForCodes.back();
        }
    }
    const auto made = m_made.find(cp1251);
    if (made != m_made.end())
        return made->second;
    if (m_made.size() >= kMostValuesKept)
        m_made.clear();
    return m_made.emplace(std::string(cp1251), make(cp1251)).first->second;
}

// What counterparts() says of the code itself, without the counterparts: all that column mode
// shows without the bridge.
KeyAnswer ColumnAnswers::ownAnswer(std::string_view code) const
{
    KeyAnswer answer;
    if (const std::optional<std::size_t> line = m_edition.lineOfCode(code)) {
        answer.inEdition = true;
        answer.name = m_edition.table().record(*line).name;
    } else if (&m_edition == &m_key().newEdition()) {
        if (const WithdrawnCode *withdrawn = m_key().findWithdrawn(code)) {
            answer.withdrawn = true;
            answer.name = withdrawn->lastName();
            answer.withdrawal = withdrawn->withdrawal();
        }
    }
    return answer;
}

ColumnAnswers::Added ColumnAnswers::make(std::string_view cp1251) const
{
    const std::vector<FieldCode> codes = readFieldCodes(cp1251, m_edition);
    const bool several = codes.size() > 1;
    std::vector<std::string> codeTexts, names, status;
    std::vector<std::string> mains, mainNames, others;
    bool anyKnown = false;
    if (codes.empty())
        status.push_back(utf8ToCp1251(kNoCode));
    if (several)
        status.push_back(utf8ToCp1251(kSeveralCodes) + std::to_string(codes.size()));
    for (const FieldCode &code : codes) {
        // With several codes, each remark names the code it is about.
        const std::string about = several ? code.code + ": " : std::string();
        codeTexts.push_back(code.code);
        if (code.repaired()) {
            status.push_back((several ? code.typed + " " : std::string()) + utf8ToCp1251(kReadAs)
                             + code.code);
        }
        const KeyAnswer answer =
            m_options.bridge ? m_key().counterparts(m_edition, code.code, 0) : ownAnswer(code.code);
        anyKnown = anyKnown || answer.inEdition;
        if (answer.withdrawn) {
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
            names.emplace_back();
            status.push_back(about + utf8ToCp1251(kNoSuchCode) + m_edition.fullTitle());
            continue;
        }
        if (!m_options.bridge)
            continue;
        std::size_t ownMains = 0;
        bool withdrawnMain = false;
        for (const Counterpart &counterpart : answer.own) {
            const std::string shown = std::string(counterpart.code)
                + (counterpart.withdrawn ? utf8ToCp1251(kWithdrawnMark) : std::string());
            if (counterpart.kind == KeyKind::Main) {
                ++ownMains;
                withdrawnMain = withdrawnMain || counterpart.withdrawn;
                const std::size_t before = mains.size();
                addOnce(mains, shown);
                if (mains.size() > before)
                    mainNames.emplace_back(counterpart.name);
            } else {
                addOnce(others, shown);
            }
        }
        for (const Counterpart &counterpart : answer.throughSubCodes) {
            addOnce(others,
                    std::string(counterpart.code)
                        + (counterpart.withdrawn ? utf8ToCp1251(kWithdrawnMark) : "")
                        + utf8ToCp1251(kThrough) + std::string(counterpart.via) + ")");
        }
        if (ownMains > 1)
            status.push_back(about + utf8ToCp1251(kSeveralMain));
        if (withdrawnMain)
            status.push_back(about + utf8ToCp1251(kMainWithdrawn)
                             + m_key().otherEnd(m_edition).fullTitle());
        if (answer.own.empty() && !answer.throughSubCodes.empty())
            status.push_back(about + utf8ToCp1251(kOnlyThroughSubCodes));
        if (answer.own.empty() && answer.throughSubCodes.empty())
            status.push_back(about + utf8ToCp1251(kNoneInKey));
    }

    const std::string codeSeparator(kCodeSeparator), nameSeparator(kNameSeparator);
    Added added;
    added.anyKnown = anyKnown;
    const auto field = [&](const std::string &text) {
        added.beforeStatus.push_back(m_options.delimiter);
        appendDelimitedField(text, m_options.delimiter, added.beforeStatus);
    };
    field(joined(codeTexts, codeSeparator));
    field(joined(names, nameSeparator));
    if (m_options.bridge) {
        field(joined(mains, codeSeparator));
        field(joined(mainNames, nameSeparator));
        field(joined(others, codeSeparator));
    }
    added.status = joined(status, kStatusSeparator);
    finishBytes(added);
    return added;
}

void ColumnAnswers::finishBytes(Added &added) const
{
    std::string &cp1251 = added.bytes[static_cast<int>(TextEncoding::Cp1251)];
    cp1251 = added.beforeStatus;
    cp1251.push_back(m_options.delimiter);
    appendDelimitedField(added.status, m_options.delimiter, cp1251);
    added.bytes[static_cast<int>(TextEncoding::Utf8)] = cp1251ToUtf8(cp1251);
}

ColumnAnswers::Added ColumnAnswers::withoutValue(std::string_view statusUtf8) const
{
    Added added;
    const std::size_t emptyFields = m_options.bridge ? 5 : 2;
    added.beforeStatus.assign(emptyFields, m_options.delimiter);
    added.status = utf8ToCp1251(statusUtf8);
    finishBytes(added);
    return added;
}

ColumnAnswers::Added ColumnAnswers::withRemark(const Added &added,
                                               std::string_view statusUtf8) const
{
    Added remarked = added;
    const std::string remark = utf8ToCp1251(statusUtf8);
    remarked.status =
        added.status.empty() ? remark : added.status + std::string(kStatusSeparator) + remark;
    finishBytes(remarked);
    return remarked;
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
        m_start = std::string();
        return;
    }
    m_reader.feed(bytes, *this);
}

void ColumnDecoder::finish()
{
    if (!m_started) {
        m_started = true;
        m_reader.feed(m_start, *this);
    }
    m_reader.finish(*this);
    if (m_input == TextEncoding::Utf8 && m_output == TextEncoding::Cp1251) {
        m_converted.clear();
        m_toCp1251.finish(m_converted);
        m_out.write(m_converted);
    }
}

void ColumnDecoder::rowText(std::string_view piece)
{
    m_rowHasText = true;
    writeText(piece);
}

void ColumnDecoder::field(std::string_view piece)
{
    if (m_value.size() + piece.size() > kLongestValue) {
        m_valueTooLong = true;
        return;
    }
    m_value.append(piece);
}

// The row's own bytes, in the output's encoding.
void ColumnDecoder::writeText(std::string_view piece)
{
    if (m_input == m_output) {
        m_out.write(piece);
    } else if (m_input == TextEncoding::Cp1251) {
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
    const bool headerRow = m_header && m_rows == 0;
    ++m_rows;
    if (headerRow) {
        m_out.write(m_answers.headerNames()); // ASCII, the same in either encoding
    } else {
        std::string problems;
        const auto problem = [&problems](std::string_view utf8) {
            problems.append(problems.empty() ? "" : std::string(kStatusSeparator)).append(utf8);
        };
        const bool blank = !m_rowHasText && row.fields == 1;
        if (row.openQuote)
            problem("кавычка не закрыта до конца файла");
        if (row.textAfterQuote)
            problem("текст после закрывающей кавычки");
        if (blank) {
            writeAdded(m_answers.withoutValue("пустая строка"));
        } else if (row.fields <= m_answers.column()) {
            problem("нет столбца " + std::to_string(m_answers.column() + 1));
            writeAdded(m_answers.withoutValue(problems));
        } else if (m_valueTooLong) {
            problem("поле длиннее " + std::to_string(kLongestValue / 1024) + " КБ не прочитано");
            writeAdded(m_answers.withoutValue(problems));
        } else {
            const bool plain = m_input == TextEncoding::Cp1251
                || std::all_of(m_value.begin(), m_value.end(),
                               [](char c) { return static_cast<unsigned char>(c) < 0x80; });
            std::string converted;
            if (!plain)
                converted = utf8ToCp1251(m_value);
            const ColumnAnswers::Added &added = m_answers.forValue(plain ? m_value : converted);
            m_anyKnown = m_anyKnown || added.anyKnown;
            if (problems.empty())
                writeAdded(added);
            else
                writeAdded(m_answers.withRemark(added, problems));
        }
    }
    m_out.write(row.lineEnd);
    m_value.clear();
    m_valueTooLong = false;
    m_rowHasText = false;
}

void ColumnDecoder::writeAdded(const ColumnAnswers::Added &added)
{
    m_out.write(added.bytes[static_cast<int>(m_output)]);
}

} // namespace okved::cli

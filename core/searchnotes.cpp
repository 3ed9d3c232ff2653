// SPDX-License-Identifier: MIT
#include "core/searchnotes.h"

#include "core/notes.h"
#include "core/search.h"
#include "core/wordfold.h"

namespace okved {
namespace {

// The item's words before its first reference, the "см." that leads to it dropped.
std::string_view wordsOf(const NoteLine &line)
{
    std::string_view text = line.text;
    if (!line.references.empty())
        text = text.substr(0, line.references.front().offset);
    // In "ремонт компьютеров, см. " this takes off the blank and the dot, so that "см" is last for
    // the check below.
    while (!text.empty()
           && (isBlank(text.back()) || text.back() == ',' || text.back() == '.'
               || text.back() == '(' || text.back() == ';'))
        text.remove_suffix(1);
    constexpr std::string_view kSee = "\xF1\xEC"; // "см" in Windows-1251
    // It must stand as a word of its own, so a longer word ending in these letters stays whole. An
    // item that is nothing but a reference becomes empty here, and appendLine then writes no line.
    if (text.ends_with(kSee)
        && (text.size() == kSee.size() || isBlank(text[text.size() - kSee.size() - 1])))
        text.remove_suffix(kSee.size());
    return text;
}

// One line of the table: the code in its field of kCodeFieldWidth columns, then the words.
void appendLine(std::string_view code, std::string_view words, std::string &out)
{
    // One column goes to the leading blank, so a code as wide as the field would make the unsigned
    // padding count below wrap round.
    if (words.empty() || code.size() >= kCodeFieldWidth)
        return;
    out.push_back(' ');
    out.append(code);
    out.append(kCodeFieldWidth - 1 - code.size(), ' ');
    for (const char c : words)
        out.push_back(c == '\n' ? ' ' : c);
    out.push_back('\n');
}

} // namespace

// m_table is built from m_text, so m_text has to stay declared before it: members are initialized
// in declaration order.
NoteItems::NoteItems(const EditionNotes &notes,
                     const std::function<bool(std::string_view)> &hasCode)
    : m_text(linesOf(notes, hasCode)), m_table(m_text)
{
}

std::string NoteItems::linesOf(const EditionNotes &notes,
                               const std::function<bool(std::string_view)> &hasCode)
{
    std::string text;
    for (const Note &note : notes.notes()) {
        for (const NoteLine &line : note.lines()) {
            if (line.kind != NoteLine::Kind::Item)
                continue;
            if (line.scope == NoteScope::Includes && hasCode(note.code())) {
                appendLine(note.code(), wordsOf(line), text);
            } else if (line.scope == NoteScope::Excludes) {
                // An item referring to two accepted codes gives two lines with the same words; one
                // without references gives none.
                for (const NoteReference &reference : line.references) {
                    if (hasCode(reference.code))
                        appendLine(reference.code, wordsOf(line), text);
                }
            }
        }
    }
    return text;
}

bool holdsTogether(std::string_view text, const std::vector<NameSpan> &spans, std::size_t count)
{
    // A count of zero holds even without spans; a single word needs just one span, wherever it
    // stands.
    if (count <= 1)
        return !spans.empty() || count == 0;
    if (spans.size() < count)
        return false;
    // The place of each marked word among the text's words.
    std::vector<std::size_t> places;
    std::size_t word = 0;
    std::size_t next = 0;
    forEachWord(text, [&](std::size_t offset, std::size_t) {
        while (next < spans.size() && spans[next].offset < offset)
            ++next;
        if (next < spans.size() && spans[next].offset == offset)
            places.push_back(word);
        ++word;
        return next < spans.size();
    });
    constexpr std::size_t kOtherWords = 3;
    // The places rise, so neighbours in the list form the tightest runs. With a count of 2, words
    // 4 and 8 span 5 words and pass; words 4 and 9 span 6 and fail.
    for (std::size_t first = 0; first + count <= places.size(); ++first) {
        if (places[first + count - 1] - places[first] + 1 <= count + kOtherWords)
            return true;
    }
    return false;
}

} // namespace okved

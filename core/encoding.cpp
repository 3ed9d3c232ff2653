// SPDX-License-Identifier: MIT
#include "core/encoding.h"

#include "core/cp1251_data.h"

#include <unicode/utf8.h> // macros only: nothing of ICU's libraries is linked

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace okved {
namespace {

// Windows-1251 is a single-byte code page, so decoding is one lookup per byte.
const std::array<char16_t, 256> &cp1251Characters()
{
    return detail::kCp1251Characters;
}

// The UTF-8 form of each of the 256 characters, in four bytes so that it is copied in one go.
struct Utf8Form {
    char bytes[4];
    std::uint8_t size;
};

const std::array<Utf8Form, 256> &cp1251Utf8Forms()
{
    static const std::array<Utf8Form, 256> forms = [] {
        std::array<Utf8Form, 256> made{};
        for (int i = 0; i < 256; ++i) {
            std::int32_t size = 0;
            U8_APPEND_UNSAFE(made[i].bytes, size, cp1251Characters()[i]);
            made[i].size = static_cast<std::uint8_t>(size);
        }
        return made;
    }();
    return forms;
}

// The inverse of cp1251Characters: the byte of every character Windows-1251 has, by code point.
// All of them lie in the Basic Multilingual Plane, each character belongs to one byte, and ASCII is
// its own byte (tools/embed_cp1251 makes sure); 0 stands for "no byte" everywhere but at U+0000.
using EncodingTable = std::array<unsigned char, 0x10000>;

const EncodingTable &cp1251Bytes()
{
    static const EncodingTable bytes = [] {
        EncodingTable made{};
        for (int i = 1; i < 256; ++i)
            made[cp1251Characters()[i]] = static_cast<unsigned char>(i);
        return made;
    }();
    return bytes;
}

// Whether Unicode counts `character` among the default-ignorable ones, as ICU does.
bool isDefaultIgnorable(UChar32 character)
{
    const auto ranges = detail::kDefaultIgnorable;
    const auto after = std::upper_bound(ranges.begin(), ranges.end(), character,
                                        [](UChar32 c, const detail::CodePointRange &range) {
                                            return c < static_cast<UChar32>(range.first);
                                        });
    return after != ranges.begin() && character <= static_cast<UChar32>(std::prev(after)->last);
}

// The top bit of each of eight bytes: a byte of UTF-8 or Windows-1251 below 128 is ASCII.
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Whether every byte of `text` is below 128, which is its own character in both encodings.
bool isAscii(std::string_view text)
{
    std::uint64_t any = 0;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, text.data() + at, sizeof eight);
        any |= eight;
    }
    for (; at < text.size(); ++at)
        any |= static_cast<unsigned char>(text[at]);
    return (any & kHighBits) == 0;
}

// Appends the Windows-1251 form of `utf8` to `out`: one byte for every character and for every
// ill-formed sequence (ICU's reading: one for each maximal ill-formed part). In exact mode it stops
// at the first one that has no byte and returns false. Otherwise such ones become '?', except the
// default-ignorable characters, which are dropped as ICU's converter drops them.
bool appendCp1251(std::string_view utf8, std::string &out, bool exact)
{
    const EncodingTable &bytes = cp1251Bytes();
    const auto *text = reinterpret_cast<const std::uint8_t *>(utf8.data());
    const std::int64_t length = static_cast<std::int64_t>(utf8.size());
    const std::size_t start = out.size();
    out.resize(start + utf8.size()); // never more bytes than UTF-8 had
    char *next = out.data() + start;
    for (std::int64_t i = 0; i < length;) {
        // ASCII is the same byte in Windows-1251, and most typed text is ASCII: eight bytes at a
        // time while they are.
        std::uint64_t eight;
        if (i + 8 <= length && (std::memcpy(&eight, text + i, 8), (eight & kHighBits) == 0)) {
            std::memcpy(next, &eight, 8);
            next += 8;
            i += 8;
            continue;
        }
        UChar32 character;
        U8_NEXT(text, i, length, character);
        const bool mapped =
            character >= 0 && character < 0x10000 && (bytes[character] != 0 || character == 0);
        if (mapped)
            *next++ = static_cast<char>(bytes[character]);
        else if (exact)
            return false;
        else if (character < 0 || !isDefaultIgnorable(character))
            *next++ = '?';
    }
    out.resize(static_cast<std::size_t>(next - out.data()));
    return true;
}

bool isTrailByte(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0xBF;
}

// How many bytes at the end of `utf8` begin a character that the end cuts short (0 to 3). A
// lead byte always begins a character of its own, whatever stands before it, so the text before
// it converts the same whether or not the rest follows.
std::size_t cutCharacterSize(std::string_view utf8)
{
    for (std::size_t back = 1; back <= 3 && back <= utf8.size(); ++back) {
        const auto byte = static_cast<unsigned char>(utf8[utf8.size() - back]);
        if (isTrailByte(byte))
            continue;
        const std::size_t needed = byte >= 0xC2 && byte <= 0xDF ? 2
            : byte >= 0xE0 && byte <= 0xEF                      ? 3
            : byte >= 0xF0 && byte <= 0xF4                      ? 4
                                                                : 1;
        return back < needed ? back : 0;
    }
    return 0;
}

} // namespace

std::string utf8ToCp1251(std::string_view utf8)
{
    std::string out;
    appendCp1251(utf8, out, false);
    return out;
}

std::optional<std::string> utf8ToCp1251Exact(std::string_view utf8)
{
    std::string out;
    if (!appendCp1251(utf8, out, true))
        return std::nullopt;
    return out;
}

std::string cp1251ToUtf8(std::string_view cp1251)
{
    std::string out;
    appendUtf8(cp1251, out);
    return out;
}

void appendUtf8(std::string_view cp1251, std::string &out)
{
    const std::array<Utf8Form, 256> &forms = cp1251Utf8Forms();
    // Block by block, so that the room made for the longest form (three bytes, and the fourth
    // that every copy writes) never runs far ahead of what the text needs.
    constexpr std::size_t kBlock = 16 * 1024;
    std::size_t used = out.size();
    for (std::size_t at = 0; at < cp1251.size(); at += kBlock) {
        const std::string_view block = cp1251.substr(at, kBlock);
        out.resize(used + 3 * block.size() + 1);
        char *next = out.data() + used;
        for (const char byte : block) {
            const Utf8Form &form = forms[static_cast<unsigned char>(byte)];
            std::memcpy(next, form.bytes, sizeof form.bytes);
            next += form.size;
        }
        used = static_cast<std::size_t>(next - out.data());
    }
    out.resize(used);
}

std::u16string cp1251ToUtf16(std::string_view cp1251)
{
    const std::array<char16_t, 256> &characters = cp1251Characters();
    std::u16string text(cp1251.size(), u'\0');
    for (std::size_t i = 0; i < cp1251.size(); ++i)
        text[i] = characters[static_cast<unsigned char>(cp1251[i])];
    return text;
}

void Utf8ToCp1251Stream::convert(std::string_view utf8, std::string &out)
{
    // First the character held from the last piece: take bytes one at a time until the held ones
    // are no longer the cut-off start of a single character, then convert what they settle.
    while (m_heldSize > 0 && !utf8.empty()) {
        m_held[m_heldSize++] = utf8.front();
        utf8.remove_prefix(1);
        const std::string_view held(m_held, m_heldSize);
        const std::size_t cut = cutCharacterSize(held);
        if (cut == m_heldSize)
            continue;
        appendCp1251(held.substr(0, m_heldSize - cut), out, false);
        hold(held.substr(m_heldSize - cut));
    }
    if (m_heldSize > 0)
        return;
    const std::size_t cut = cutCharacterSize(utf8);
    appendCp1251(utf8.substr(0, utf8.size() - cut), out, false);
    hold(utf8.substr(utf8.size() - cut));
}

std::string_view Utf8ToCp1251Stream::converted(std::string_view utf8, std::string &out)
{
    if (m_heldSize == 0 && isAscii(utf8))
        return utf8;
    out.clear();
    convert(utf8, out);
    return out;
}

void Utf8ToCp1251Stream::hold(std::string_view cut)
{
    std::memmove(m_held, cut.data(), cut.size()); // the cut may lie in m_held itself
    m_heldSize = cut.size();
}

void Utf8ToCp1251Stream::finish(std::string &out)
{
    appendCp1251(std::string_view(m_held, m_heldSize), out, false);
    m_heldSize = 0;
}

} // namespace okved

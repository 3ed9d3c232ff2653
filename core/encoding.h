// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace okved {

// The classifier, the lookup and the history file speak Windows-1251; the rest of the world speaks
// Unicode. These are the only crossings between the two. Both directions go through tables made
// from ICU's windows-1251 converter, which the build reads; texts of any size are converted whole.

// UTF-8 to Windows-1251. A character Windows-1251 lacks, and every ill-formed UTF-8 sequence,
// becomes '?'; an invisible one it lacks (Unicode's default-ignorable characters: zero-width
// space and joiners, byte order mark, variation selectors) is dropped. Never fails.
std::string utf8ToCp1251(std::string_view utf8);

// The same, but refuses (nullopt) text that does not convert exactly; for data that must arrive
// whole.
std::optional<std::string> utf8ToCp1251Exact(std::string_view utf8);

// Windows-1251 to UTF-8 and to UTF-16; every byte has a character, so nothing is lost.
std::string cp1251ToUtf8(std::string_view cp1251);
std::u16string cp1251ToUtf16(std::string_view cp1251);

// Appends the UTF-8 form of `cp1251` to `out`: cp1251ToUtf8 without a string of its own.
void appendUtf8(std::string_view cp1251, std::string &out);

// utf8ToCp1251 for text that arrives in pieces of any size: the pieces, converted one after the
// other and then finished, give what utf8ToCp1251 gives for the whole. A character cut between
// two pieces waits (at most three bytes) for the rest of it.
class Utf8ToCp1251Stream {
public:
    // Appends the Windows-1251 form of what `utf8` completes to `out`.
    void convert(std::string_view utf8, std::string &out);
    // The same form, without a copy where it can be: `utf8` itself when it is plain ASCII and no
    // character is held from the last piece, as typed codes come; else what convert() appends
    // to `out`, which is cleared first.
    std::string_view converted(std::string_view utf8, std::string &out);
    // Appends the form of a character left cut at the end of the text ('?'), if any.
    void finish(std::string &out);

private:
    void hold(std::string_view cut);

    char m_held[4] = {};
    std::size_t m_heldSize = 0;
};

} // namespace okved

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace okved {

class ClassifierTable;

// The question DecodeCodes asks of the table (which is the first line holding " code "?)
// answered from a hash table built once instead of a scan: for batches, where the work grows
// with the input. Every run of dots and digits that stands between two spaces in a line is a key,
// leading to the first line that holds it; that is all a code framed by spaces can ever be found
// as. The keys are a few thousand short runs of eleven characters, so a key of up to eight is
// packed into one 32-bit word, four bits a character, and the words are open-addressed in a table
// that fits the processor's first cache: a lookup is a multiply and a probe or two. The rare
// longer key (a run in a name, a date) waits in a sorted list of its own.
class CodeIndex {
public:
    static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

    // Reads every line once; the index refers to the table, which must outlive it.
    explicit CodeIndex(const ClassifierTable &table);

    // The number (from 0) of the first line holding " code ", or kNoLine; the line a scan from
    // the first line would find. `code` is a run of dots and ASCII digits (as CodeSplitter gives
    // them); any other bytes simply match nothing.
    std::size_t firstLineNumberHolding(std::string_view code) const
    {
        if (code.size() > kPackedSize)
            return longLineNumberHolding(code);
        const std::uint32_t key = packed(code);
        if (key == 0)
            return kNoLine;
        for (std::size_t at = slotOf(key);; at = (at + 1) & m_slotMask) {
            const Slot slot = m_slots[at];
            if (slot.key == key)
                return slot.line;
            if (slot.key == 0)
                return kNoLine;
        }
    }
    // The same line's text, or an empty view.
    std::string_view firstLineHolding(std::string_view code) const;

    // No longer code is in the table, so a longer one need not be held to know it matches nothing.
    std::size_t longestCode() const { return m_longestCode; }

    const ClassifierTable &table() const { return m_table; }

private:
    static constexpr std::size_t kPackedSize = 8;

    // The key's characters, four bits each ('0' to '9' as 1 to 10, '.' as 11), the first one
    // highest; 0 for an empty key or one with any other byte, which no slot holds.
    static std::uint32_t packed(std::string_view key)
    {
        std::uint32_t word = 0;
        for (const char c : key) {
            const std::uint32_t digit = static_cast<unsigned char>(c) - '0';
            const std::uint32_t nibble = digit <= 9 ? digit + 1 : c == '.' ? 11 : 0;
            if (nibble == 0)
                return 0;
            word = word << 4 | nibble;
        }
        return word;
    }

    std::size_t slotOf(std::uint32_t key) const
    {
        return static_cast<std::size_t>((key * 0x9E3779B1u) >> m_shift) & m_slotMask;
    }

    std::size_t longLineNumberHolding(std::string_view code) const;

    struct Slot {
        std::uint32_t key = 0; // 0: an empty slot
        std::uint32_t line = 0;
    };
    struct LongKey {
        std::string_view key;
        std::size_t line;
    };

    const ClassifierTable &m_table;
    std::vector<Slot> m_slots; // a power of two of them, at most half in use
    std::size_t m_slotMask = 0;
    unsigned m_shift = 0;
    std::vector<LongKey> m_longKeys; // by key
    std::size_t m_longestCode = 0;
};

// DecodeCodes answered from the index: the same result as the scan's for every input.
void DecodeCodes(std::string_view input, const CodeIndex &index, std::string &result);

} // namespace okved

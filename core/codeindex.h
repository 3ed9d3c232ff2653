// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace okved {

class ClassifierTable;

// A code of at most PackedCode::kSize characters as one 32-bit word, four bits a character, the
// first one highest: the keys the batch looks up are a few thousand short runs of eleven
// characters, and a word is compared at once. Digits are 1 to 10 and the dot 15 (its low four
// bits, plus one), so that no character is 0 and codes of different lengths differ.
struct PackedCode {
    static constexpr std::size_t kSize = 8;

    // `word` with code character `c` (a dot or an ASCII digit) added at its end.
    static constexpr std::uint32_t with(std::uint32_t word, char c)
    {
        return word << 4 | ((static_cast<std::uint32_t>(c) & 0xF) + 1);
    }
    // The key's word; 0 for an empty key, a longer one, or one with any other byte.
    static constexpr std::uint32_t of(std::string_view key)
    {
        if (key.size() > kSize)
            return 0;
        std::uint32_t word = 0;
        for (const char c : key) {
            if (c != '.' && (c < '0' || c > '9'))
                return 0;
            word = with(word, c);
        }
        return word;
    }

    // The characters of `word` (what of() gives for a code) as they lie in a text, read as one
    // little-endian word: the first character lowest, zero past the last.
    static constexpr std::uint64_t littleEndianBytes(std::uint32_t word)
    {
        std::uint64_t bytes = 0;
        for (; word != 0; word >>= 4) {
            const std::uint32_t nibble = word & 0xF;
            bytes = bytes << 8 | (nibble == ('.' & 0xF) + 1 ? '.' : '0' + nibble - 1);
        }
        return bytes;
    }

    // The batch reads typed text eight bytes at a time, as one little-endian word.
    static constexpr std::uint64_t kEachByte = 0x0101010101010101ull;
    // How many code characters (0 to 8) the eight bytes begin with.
    static constexpr std::size_t leadingCodeChars(std::uint64_t eight)
    {
        // A byte's top bit, per byte and without carries between them: set when the byte is no
        // digit (nor above 127), and when it is no dot.
        const std::uint64_t low = 0x7F * kEachByte;
        const std::uint64_t fromZero = (eight ^ '0' * kEachByte) & low;
        const std::uint64_t notDigit = (fromZero + (0x80 - 10) * kEachByte) | eight;
        const std::uint64_t fromDot = eight ^ '.' * kEachByte;
        const std::uint64_t notDot = ((fromDot & low) + low) | fromDot;
        const std::uint64_t notCode = notDigit & notDot & 0x80 * kEachByte;
        return notCode == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(notCode)) / 8;
    }
    // The word of the first `size` (1 to 8) of the eight bytes, all code characters: what
    // of() gives for them.
    static constexpr std::uint32_t ofFirst(std::uint64_t eight, std::size_t size)
    {
        std::uint64_t nibbles = (eight & 0x0F * kEachByte) + kEachByte;
        if (size < 8)
            nibbles &= (std::uint64_t{1} << 8 * size) - 1;
        // The first character to the top byte, then every byte's low four bits side by side.
        nibbles = __builtin_bswap64(nibbles);
        nibbles = (nibbles | nibbles >> 4) & 0x00FF00FF00FF00FFull;
        nibbles = (nibbles | nibbles >> 8) & 0x0000FFFF0000FFFFull;
        nibbles = (nibbles | nibbles >> 16) & 0xFFFFFFFFull;
        return static_cast<std::uint32_t>(nibbles >> 4 * (8 - size));
    }
};

// Packed codes open-addressed with a value each, in a power of two of slots at most half in use:
// a lookup is a multiply and a probe or two, and the value comes in the key's own slot, so that
// a small value costs no second cache line.
template <class Value> class PackedCodeTable {
public:
    PackedCodeTable() : PackedCodeTable(0) {}
    // Room for `keys` keys.
    explicit PackedCodeTable(std::size_t keys)
    {
        const std::size_t slots = std::bit_ceil(std::max<std::size_t>(16, 2 * keys));
        m_slots.resize(slots);
        m_mask = slots - 1;
        m_shift = 32 - static_cast<unsigned>(std::countr_zero(slots));
    }

    // Adds `key` (not 0) with `value`, unless it is held already: the first value stays. Throws
    // std::length_error past the room it was made for, which keeps every probe short and finite.
    void add(std::uint32_t key, const Value &value)
    {
        if (2 * (m_size + 1) > m_slots.size() && !find(key))
            throw std::length_error("PackedCodeTable: more keys than it was made for");
        std::size_t at = slotOf(key);
        while (m_slots[at].key != 0 && m_slots[at].key != key)
            at = (at + 1) & m_mask;
        if (m_slots[at].key == 0) {
            m_slots[at] = Slot{key, value};
            ++m_size;
        }
    }

    // How many keys it holds.
    std::size_t size() const { return m_size; }

    // The value of `key`, or nullptr; key 0 is never held.
    const Value *find(std::uint32_t key) const
    {
        if (key == 0)
            return nullptr;
        for (std::size_t at = slotOf(key);; at = (at + 1) & m_mask) {
            const Slot &slot = m_slots[at];
            if (slot.key == key)
                return &slot.value;
            if (slot.key == 0)
                return nullptr;
        }
    }

    // visit(key, value) for every key held, in no order.
    template <class Visit> void forEach(Visit &&visit) const
    {
        for (const Slot &slot : m_slots) {
            if (slot.key != 0)
                visit(slot.key, slot.value);
        }
    }

private:
    struct Slot {
        std::uint32_t key = 0; // 0: an empty slot
        Value value{};
    };

    std::size_t slotOf(std::uint32_t key) const
    {
        return static_cast<std::size_t>((key * 0x9E3779B1u) >> m_shift) & m_mask;
    }

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    unsigned m_shift = 0;
    std::size_t m_size = 0;
};

// The question DecodeCodes asks of the table (which is the first line holding " code "?)
// answered from a hash table built once instead of a scan: for batches, where the work grows
// with the input. Every run of dots and digits that stands between two spaces in a line is a key,
// leading to the first line that holds it; that is all a code framed by spaces can ever be found
// as. A key of up to eight characters is a PackedCode in a table that fits the processor's first
// cache; the rare longer key (a run in a name, a date) waits in a sorted list of its own.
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
        if (code.size() > PackedCode::kSize)
            return longLineNumberHolding(code);
        return firstLineNumberHolding(PackedCode::of(code));
    }
    // The same for a code of at most PackedCode::kSize characters, packed (0 matches nothing): for
    // a caller that packs the code as it reads it.
    std::size_t firstLineNumberHolding(std::uint32_t packed) const
    {
        const std::uint32_t *line = m_short.find(packed);
        return line ? *line : kNoLine;
    }
    // The same line's text, or an empty view.
    std::string_view firstLineHolding(std::string_view code) const;

    // visit(packed, line) for every key of at most PackedCode::kSize characters, in no order;
    // the longer ones are reached by firstLineNumberHolding alone.
    template <class Visit> void forEachShortKey(Visit &&visit) const
    {
        m_short.forEach([&](std::uint32_t key, std::uint32_t line) { visit(key, line); });
    }

    std::size_t shortKeyCount() const { return m_short.size(); }

    // No longer code is in the table, so a longer one need not be held to know it matches nothing.
    std::size_t longestCode() const { return m_longestCode; }

    const ClassifierTable &table() const { return m_table; }

private:
    std::size_t longLineNumberHolding(std::string_view code) const;

    struct LongKey {
        std::string_view key;
        std::size_t line;
    };

    const ClassifierTable &m_table;
    PackedCodeTable<std::uint32_t> m_short; // line numbers
    std::vector<LongKey> m_longKeys;        // by key
    std::size_t m_longestCode = 0;
};

// DecodeCodes answered from the index: the same result as the scan's for every input.
void DecodeCodes(std::string_view input, const CodeIndex &index, std::string &result);

} // namespace okved

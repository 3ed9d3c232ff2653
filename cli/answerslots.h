// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace okved::cli {

// Where each short code's answer lies in a store of answers, looked up by the code's own bytes:
// up to eight, read as one little-endian word with the bytes past the code zero, which is how the
// batch finds them in the typed text, so a code needs no packing. Every key sits in one of two
// buckets of two slots (cuckoo hashing), so a lookup reads both buckets at once, neither waiting
// for the other, and compares four keys without a branch: the codes of a batch come in no order,
// and a probe loop's exit is a branch the processor cannot foresee. The slot gives the answer's
// size as well as its start, so the copy of the answer need not wait for a second read.
class AnswerSlots {
public:
    struct Place {
        std::uint32_t start = 0; // in the store
        std::uint32_t size = 0;
    };

    AnswerSlots() : AnswerSlots(std::vector<std::pair<std::uint64_t, Place>>()) {}
    // The keys must differ from each other and from 0.
    explicit AnswerSlots(const std::vector<std::pair<std::uint64_t, Place>> &entries);

    // The key of a code of 1 to 8 bytes.
    static std::uint64_t keyOf(std::string_view code)
    {
        std::uint64_t key = 0;
        for (std::size_t at = code.size(); at-- > 0;)
            key = key << 8 | static_cast<unsigned char>(code[at]);
        return key;
    }

    // The place of `key`'s answer, or nullptr.
    const Place *find(std::uint64_t key) const
    {
        const Bucket &first = m_buckets[bucketOf(key, kFirstMultiplier)];
        const Bucket &second = m_buckets[bucketOf(key, kSecondMultiplier)];
        const Slot *hit = nullptr;
        hit = first.slots[0].key == key ? &first.slots[0] : hit;
        hit = first.slots[1].key == key ? &first.slots[1] : hit;
        hit = second.slots[0].key == key ? &second.slots[0] : hit;
        hit = second.slots[1].key == key ? &second.slots[1] : hit;
        // An empty slot's key is 0, which no code has.
        return hit && key != 0 ? &hit->place : nullptr;
    }

    std::size_t bucketCount() const { return m_buckets.size(); }

private:
    static constexpr std::uint64_t kFirstMultiplier = 0x9E3779B97F4A7C15ull;
    static constexpr std::uint64_t kSecondMultiplier = 0xC2B2AE3D27D4EB4Full;

    struct Slot {
        std::uint64_t key = 0; // 0: empty
        Place place;
    };
    struct Bucket {
        Slot slots[2];
    };

    // The top 32 bits of the key's product with `multiplier`, which every bit of the key moves,
    // scaled to the bucket count.
    std::size_t bucketOf(std::uint64_t key, std::uint64_t multiplier) const
    {
        const std::uint64_t hash = (key * multiplier) >> 32;
        return static_cast<std::size_t>((hash * m_buckets.size()) >> 32);
    }
    bool place(Slot slot);

    std::vector<Bucket> m_buckets;
};

} // namespace okved::cli

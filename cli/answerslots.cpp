// SPDX-License-Identifier: MIT
#include "cli/answerslots.h"

#include <algorithm>
#include <stdexcept>

namespace okved::cli {
namespace {

// Each key's pair of buckets holds four slots, so a table at most this full places every key with
// few moves; a table that will not take them all is made bigger.
constexpr double kMostFull = 0.75;
constexpr double kGrowth = 1.25;
// Moves that one key may cause before the table counts as too full.
constexpr int kMostMoves = 500;

} // namespace

AnswerSlots::AnswerSlots(const std::vector<std::pair<std::uint64_t, Place>> &entries)
{
    auto buckets = static_cast<std::size_t>(static_cast<double>(entries.size()) / 2 / kMostFull);
    while (true) {
        m_buckets.assign(std::max<std::size_t>(buckets, 1), Bucket{});
        bool placedAll = true;
        for (const auto &[key, where] : entries) {
            if (key == 0)
                throw std::invalid_argument("AnswerSlots: a key of 0");
            if (!place(Slot{key, where})) {
                placedAll = false;
                break;
            }
        }
        if (placedAll)
            return;
        buckets = static_cast<std::size_t>(static_cast<double>(m_buckets.size()) * kGrowth) + 1;
    }
}

// Puts `slot` in a free slot of either of its buckets, moving the keys in its way to their other
// bucket in turn; false when that goes on too long (the table is too full, or by chance).
bool AnswerSlots::place(Slot slot)
{
    std::size_t bucket = bucketOf(slot.key, kFirstMultiplier);
    for (int move = 0; move < kMostMoves; ++move) {
        const std::size_t first = bucketOf(slot.key, kFirstMultiplier);
        const std::size_t second = bucketOf(slot.key, kSecondMultiplier);
        for (const std::size_t candidate : {first, second}) {
            for (Slot &free : m_buckets[candidate].slots) {
                if (free.key == 0) {
                    free = slot;
                    return true;
                }
            }
        }
        // Both buckets are full: the key takes a slot of the bucket it did not come from, and the
        // key there moves on, alternating slots so that two keys do not push each other forever.
        bucket = bucket == first ? second : first;
        std::swap(slot, m_buckets[bucket].slots[move % 2]);
    }
    return false;
}

} // namespace okved::cli

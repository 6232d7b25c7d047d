#pragma once
// TweenTargetIndex: from a target key to the first slot of the tweens on that
// target. The slots themselves thread the rest of the list (see TweenSlot's
// targetPrev/targetNext), so kill-by-target visits only its own tweens
// instead of walking every live one; the preview dots, health bars and
// buttons kill their target's tweens many times a frame.
//
// Open addressing with linear probing and backward-shift removal, so there
// are no tombstones to clean up and a key that comes and goes every frame
// costs nothing but its probe. The table grows to the peak number of targets
// and stays there: steady play allocates nothing.

#include <cstdint>
#include <vector>

#include "platform/tween/tween_types.h"

namespace engine {

class TweenTargetIndex {
  public:
    static constexpr uint32_t kNone = 0xffffffffu;

    // The first slot of the key's list, or kNone.
    uint32_t Head(const TweenKey& key) const {
        if (m_Buckets.empty() || key.IsNone()) return kNone;
        const size_t mask = m_Buckets.size() - 1;
        for (size_t i = Home(key, mask);; i = (i + 1) & mask) {
            const Bucket& b = m_Buckets[i];
            if (b.key.IsNone()) return kNone;
            if (b.key == key) return b.head;
        }
    }

    // Makes `head` the key's first slot; kNone drops the key.
    void SetHead(const TweenKey& key, uint32_t head);

    // Keys with at least one tween.
    size_t Size() const { return m_Count; }
    // Room for this many keys without growing.
    void Reserve(size_t keys);

  private:
    struct Bucket {
        TweenKey key;  // none: the bucket is empty
        uint32_t head = kNone;
    };

    static size_t Home(const TweenKey& key, size_t mask) {
        // A 64-bit finaliser: object keys differ mostly in their high half
        // (the registry index), texts are hashes already.
        uint64_t h = key.value ^ (uint64_t(key.kind) << 59);
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ull;
        h ^= h >> 33;
        return size_t(h) & mask;
    }
    void Rehash(size_t buckets);
    void Erase(size_t at);

    std::vector<Bucket> m_Buckets;  // a power of two in size, at most half full
    size_t m_Count = 0;
};

}  // namespace engine

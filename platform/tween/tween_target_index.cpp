#include "platform/tween/tween_target_index.h"

namespace engine {

void TweenTargetIndex::SetHead(const TweenKey& key, uint32_t head) {
    if (key.IsNone()) return;
    if (head != kNone && (m_Count + 1) * 2 > m_Buckets.size())
        Rehash(m_Buckets.empty() ? 64 : m_Buckets.size() * 2);
    if (m_Buckets.empty()) return;  // dropping a key from an empty table
    const size_t mask = m_Buckets.size() - 1;
    for (size_t i = Home(key, mask);; i = (i + 1) & mask) {
        Bucket& b = m_Buckets[i];
        if (b.key.IsNone()) {
            if (head == kNone) return;  // not there: nothing to drop
            b.key = key;
            b.head = head;
            ++m_Count;
            return;
        }
        if (b.key == key) {
            if (head == kNone)
                Erase(i);
            else
                b.head = head;
            return;
        }
    }
}

void TweenTargetIndex::Erase(size_t at) {
    // Backward shift: pull later members of the probe run into the hole so
    // that every key stays reachable from its home without tombstones.
    const size_t mask = m_Buckets.size() - 1;
    size_t hole = at;
    for (size_t i = (at + 1) & mask;; i = (i + 1) & mask) {
        Bucket& b = m_Buckets[i];
        if (b.key.IsNone()) break;
        const size_t home = Home(b.key, mask);
        // b may move into the hole when its home does not lie in (hole, i].
        const bool between = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
        if (between) continue;
        m_Buckets[hole] = b;
        hole = i;
    }
    m_Buckets[hole] = Bucket{};
    --m_Count;
}

void TweenTargetIndex::Rehash(size_t buckets) {
    std::vector<Bucket> old = std::move(m_Buckets);
    m_Buckets.assign(buckets, Bucket{});
    const size_t mask = buckets - 1;
    for (const Bucket& b : old) {
        if (b.key.IsNone()) continue;
        size_t i = Home(b.key, mask);
        while (!m_Buckets[i].key.IsNone())
            i = (i + 1) & mask;
        m_Buckets[i] = b;
    }
}

void TweenTargetIndex::Reserve(size_t keys) {
    size_t buckets = m_Buckets.empty() ? 64 : m_Buckets.size();
    while (buckets < keys * 2)
        buckets *= 2;
    if (buckets != m_Buckets.size()) Rehash(buckets);
}

}  // namespace engine

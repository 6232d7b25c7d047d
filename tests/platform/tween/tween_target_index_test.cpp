// The target index against a plain map: keys of every kind coming and going
// in a random order, so that removals from the middle of probe runs (and
// runs that wrap past the end of the table) keep every key reachable.

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "platform/tween/tween_target_index.h"

using namespace engine;

namespace {

TEST(TweenTargetIndex, AgreesWithAMapThroughGrowthAndRemovals) {
    std::mt19937 rng(7);
    auto keyOf = [](uint32_t n) {
        switch (n % 3) {
            case 0:
                return TweenKey::Of(ObjectId{n, 1 + n % 5});
            case 1:
                return TweenKey::Integer(int64_t(n));
            default:
                return TweenKey::Address(reinterpret_cast<const void*>(uintptr_t(n) * 16));
        }
    };
    TweenTargetIndex index;
    std::map<uint32_t, uint32_t> reference;
    for (int op = 0; op < 20000; ++op) {
        const uint32_t n = 1 + rng() % 300;
        const uint32_t head = rng() % 4 == 0 ? TweenTargetIndex::kNone : rng() % 1000;
        index.SetHead(keyOf(n), head);
        if (head == TweenTargetIndex::kNone)
            reference.erase(n);
        else
            reference[n] = head;
        if (op % 997 == 0)
            for (uint32_t k = 1; k <= 300; ++k) {
                const auto it = reference.find(k);
                ASSERT_EQ(index.Head(keyOf(k)),
                          it == reference.end() ? TweenTargetIndex::kNone : it->second)
                    << "key " << k << " after " << op << " changes";
            }
    }
    EXPECT_EQ(index.Size(), reference.size());
    EXPECT_EQ(index.Head(TweenKey{}), TweenTargetIndex::kNone);
}

}  // namespace

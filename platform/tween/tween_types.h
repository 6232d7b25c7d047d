#pragma once
// The small value types of the tween system: loop types, update modes and
// the keys tweens are found by.

#include <cstdint>
#include <string_view>

#include "platform/core/object.h"

namespace engine {

// How a tween with more than one loop plays its later loops.
enum class LoopType : int32_t {
    Restart = 0,      // from the start again
    Yoyo = 1,         // every other loop backwards, along the same curve
    Incremental = 2,  // each loop goes on from where the last ended, by the same change
};
inline constexpr int kLoopTypeCount = 3;

// When a tween advances. The values are those authored data stores.
enum class UpdateMode : int32_t {
    Normal = 0,  // every frame, after the per-frame handlers and routines
    Late = 1,    // every frame, after the after-frame handlers
    Fixed = 2,   // every physics step, before the physics step
    Manual = 3,  // only when the owner calls TweenManager::ManualUpdate
};
inline constexpr int kUpdateModeCount = 4;

// What a tween is found by for kills: an engine object (its generational id,
// so a destroyed target is recognised, never followed), any other address
// (a shared asset), an integer or a text. Keys of different kinds never
// match each other.
struct TweenKey {
    enum class Kind : uint8_t { None, Object, Address, Integer, Text };
    Kind kind = Kind::None;
    uint64_t value = 0;

    static TweenKey Of(const Object& object) { return Of(object.Id()); }
    static TweenKey Of(ObjectId id) {
        if (id.IsNull()) return {};
        return {Kind::Object, (uint64_t(id.index) << 32) | id.generation};
    }
    static TweenKey Address(const void* p) {
        return p ? TweenKey{Kind::Address, uint64_t(reinterpret_cast<uintptr_t>(p))} : TweenKey{};
    }
    static TweenKey Integer(int64_t v) { return {Kind::Integer, uint64_t(v)}; }
    // Texts are kept as a 64-bit FNV-1a hash, so setting one never allocates.
    static TweenKey Text(std::string_view text) {
        uint64_t h = 1469598103934665603ull;
        for (unsigned char c : text) {
            h ^= c;
            h *= 1099511628211ull;
        }
        return {Kind::Text, h};
    }

    bool IsNone() const { return kind == Kind::None; }
    bool IsObject() const { return kind == Kind::Object; }
    ObjectId AsObjectId() const {
        return kind == Kind::Object ? ObjectId{uint32_t(value >> 32), uint32_t(value)} : ObjectId{};
    }
    bool operator==(const TweenKey&) const = default;
};

}  // namespace engine

#pragma once
// Field kinds: how one value of authored data is read into a member and
// written back out (for the debug dump).
//
// Codec<T> exists for every kind a component or record field may have:
//   bool, integers, float/double, text (std::string), enumerations (stored
//   as integers), Vector2/3/4 ([x, y(, z(, w))]), Color ([r, g, b] or
//   [r, g, b, a]), Quaternion (Euler angles in degrees, [x, y, z]),
//   std::vector<T> and std::array<T, N> (JSON arrays), records (any type with a static Fields()
//   table, see field_table.h), serialisable dictionaries (a type with
//   keyData, valueData and OnAfterDeserialize(): {"keyData": [...],
//   "valueData": [...]}), Ref<T> to an object or component of the same file
//   by local id (an integer, or null), and AssetRef<T> (asset_ref.h) by
//   resources path.
// A field of another type is a compile error that names the type.

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/assets/read_context.h"
#include "platform/core/enum_range.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {

using Json = nlohmann::json;

// "text \"abc\"", "a number", "an array", ... for "expected X, found Y" messages.
std::string DescribeJson(const Json& value);

// The value as JSON text, cut after 40 characters with "...": what a
// message shows of a value that may be as long as the file.
std::string ShortJson(const Json& value);
// Fails with "expected <expected>, found <what value is>".
bool FailExpected(ReadContext& ctx, std::string_view expected, const Json& found);
// "expected an enumeration value from first to last, found ...".
bool FailEnumRange(ReadContext& ctx, int64_t first, int64_t last, const Json& found);
// Reads n finite numbers of a JSON array into out.
bool ReadNumbers(const Json& value, float* out, size_t minCount, size_t maxCount,
                 std::string_view expected, ReadContext& ctx, size_t* count = nullptr);

template <typename T>
inline constexpr bool kAlwaysFalse = false;

template <typename T, typename Enable = void>
struct Codec {
    static_assert(kAlwaysFalse<T>,
                  "no field kind for this member type: give it a static Fields() table or "
                  "add a Codec specialisation in platform/assets");
};

template <>
struct Codec<bool> {
    static bool Read(const Json& j, bool& out, ReadContext& ctx) {
        if (!j.is_boolean()) return FailExpected(ctx, "true or false", j);
        out = j.get<bool>();
        return true;
    }
    static Json Write(const bool& v) { return v; }
};

template <typename T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Json& j, T& out, ReadContext& ctx) {
        if (j.is_number_integer()) {
            if (j.is_number_unsigned()) {
                auto v = j.get<uint64_t>();
                if (v > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                    return FailExpected(ctx, "an integer in range", j);
                out = static_cast<T>(v);
                return true;
            }
            auto v = j.get<int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (v < 0) return FailExpected(ctx, "a non-negative integer", j);
                if (static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                    return FailExpected(ctx, "an integer in range", j);
            } else {
                if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                    v > static_cast<int64_t>(std::numeric_limits<T>::max()))
                    return FailExpected(ctx, "an integer in range", j);
            }
            out = static_cast<T>(v);
            return true;
        }
        return FailExpected(ctx, "an integer", j);
    }
    static Json Write(const T& v) { return v; }
};

template <typename T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const Json& j, T& out, ReadContext& ctx) {
        if (!j.is_number()) return FailExpected(ctx, "a number", j);
        double v = j.get<double>();
        if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
            return FailExpected(ctx, "a finite number", j);
        out = static_cast<T>(v);
        return true;
    }
    static Json Write(const T& v) { return v; }
};

template <>
struct Codec<std::string> {
    static bool Read(const Json& j, std::string& out, ReadContext& ctx) {
        if (!j.is_string()) return FailExpected(ctx, "text", j);
        out = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v) { return v; }
};

// Enumerations are stored as their integer values.
template <typename T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using Int = std::underlying_type_t<T>;
    static bool Read(const Json& j, T& out, ReadContext& ctx) {
        Int v{};
        if (!j.is_number_integer()) return FailExpected(ctx, "an integer (enumeration value)", j);
        if (!Codec<Int>::Read(j, v, ctx)) return false;
        if constexpr (RangedEnum<T>) {
            const auto bounds = EnumRangeOf(T{});
            if (v < static_cast<Int>(bounds.first) || v > static_cast<Int>(bounds.last))
                return FailEnumRange(ctx, static_cast<int64_t>(bounds.first),
                                     static_cast<int64_t>(bounds.last), j);
        }
        out = static_cast<T>(v);
        return true;
    }
    static Json Write(const T& v) { return static_cast<Int>(v); }
};

template <>
struct Codec<Vector2> {
    static bool Read(const Json& j, Vector2& out, ReadContext& ctx) {
        float v[2];
        if (!ReadNumbers(j, v, 2, 2, "an array of 2 numbers [x, y]", ctx)) return false;
        out = Vector2(v[0], v[1]);
        return true;
    }
    static Json Write(const Vector2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct Codec<Vector3> {
    static bool Read(const Json& j, Vector3& out, ReadContext& ctx) {
        float v[3];
        if (!ReadNumbers(j, v, 3, 3, "an array of 3 numbers [x, y, z]", ctx)) return false;
        out = Vector3(v[0], v[1], v[2]);
        return true;
    }
    static Json Write(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct Codec<Vector4> {
    static bool Read(const Json& j, Vector4& out, ReadContext& ctx) {
        float v[4];
        if (!ReadNumbers(j, v, 4, 4, "an array of 4 numbers [x, y, z, w]", ctx)) return false;
        out = Vector4(v[0], v[1], v[2], v[3]);
        return true;
    }
    static Json Write(const Vector4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};

template <>
struct Codec<Color> {
    static bool Read(const Json& j, Color& out, ReadContext& ctx) {
        float v[4] = {1, 1, 1, 1};
        if (!ReadNumbers(j, v, 3, 4, "a colour [r, g, b] or [r, g, b, a]", ctx)) return false;
        out = Color(v[0], v[1], v[2], v[3]);
        return true;
    }
    static Json Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

// Rotations are authored as Euler angles in degrees.
template <>
struct Codec<Quaternion> {
    static bool Read(const Json& j, Quaternion& out, ReadContext& ctx) {
        float v[3];
        if (!ReadNumbers(j, v, 3, 3, "Euler angles in degrees [x, y, z]", ctx)) return false;
        out = math::Euler(v[0], v[1], v[2]);
        return true;
    }
    static Json Write(const Quaternion& q) {
        Vector3 e = math::EulerAngles(q);
        return Json::array({e.x, e.y, e.z});
    }
};

template <typename T, typename A>
struct Codec<std::vector<T, A>> {
    static bool Read(const Json& j, std::vector<T, A>& out, ReadContext& ctx) {
        if (!j.is_array()) return FailExpected(ctx, "an array", j);
        std::vector<T, A> items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            ReadContext::Step step(ctx, i);
            T item{};
            if (!Codec<T>::Read(j[i], item, ctx)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
    static Json Write(const std::vector<T, A>& v) {
        Json out = Json::array();
        for (const T& item : v)
            out.push_back(Codec<T>::Write(item));
        return out;
    }
};

// Fixed-size arrays: exactly N elements.
template <typename T, size_t N>
struct Codec<std::array<T, N>> {
    static bool Read(const Json& j, std::array<T, N>& out, ReadContext& ctx) {
        if (!j.is_array() || j.size() != N)
            return FailExpected(ctx, "an array of " + std::to_string(N), j);
        std::array<T, N> items{};
        for (size_t i = 0; i < N; ++i) {
            ReadContext::Step step(ctx, i);
            if (!Codec<T>::Read(j[i], items[i], ctx)) return false;
        }
        out = std::move(items);
        return true;
    }
    static Json Write(const std::array<T, N>& v) {
        Json out = Json::array();
        for (const T& item : v)
            out.push_back(Codec<T>::Write(item));
        return out;
    }
};

// A reference to an object of the same file (T = GameObject), or to the first
// component of type T on that object. Written as the object's local id.
template <typename T>
struct Codec<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out = Ref<T>();
            return true;
        }
        if (!j.is_number_integer()) return FailExpected(ctx, "a local object id or null", j);
        int64_t id = j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(INT64_MAX)
                         ? -1
                         : j.get<int64_t>();
        GameObject* target = nullptr;
        if (const ReadContext::ObjectTable* objects = ctx.Objects()) {
            auto it = objects->find(id);
            if (it != objects->end()) target = it->second;
        }
        if (!target) return ctx.Fail("no object with local id " + j.dump() + " in this file");
        if constexpr (std::is_same_v<T, GameObject>) {
            out = Ref<T>(target);
        } else {
            T* c = target->template GetComponent<T>();
            if (!c)
                return ctx.Fail("object " + j.dump() + " ('" + target->Name() +
                                "') has no component of type " + TypeName<T>());
            out = Ref<T>(c);
        }
        return true;
    }
    static Json Write(const Ref<T>& r) {
        if (!r) return nullptr;
        return r->Name();
    }
};

// Serialisable dictionaries keep their authored form in two index-aligned
// lists and rebuild the run-time map after loading.
template <typename T>
concept KeyValueLists = requires(T& t) {
    t.keyData;
    t.valueData;
    t.OnAfterDeserialize();
};

template <KeyValueLists T>
struct Codec<T> {
    static bool Read(const Json& j, T& out, ReadContext& ctx) {
        if (!j.is_object())
            return FailExpected(ctx, "an object {\"keyData\": [...], \"valueData\": [...]}", j);
        T result;
        for (auto it = j.begin(); it != j.end(); ++it) {
            ReadContext::Step step(ctx, it.key());
            if (it.key() == "keyData") {
                if (!Codec<decltype(result.keyData)>::Read(it.value(), result.keyData, ctx))
                    return false;
            } else if (it.key() == "valueData") {
                if (!Codec<decltype(result.valueData)>::Read(it.value(), result.valueData, ctx))
                    return false;
            } else {
                return ctx.Fail("unknown field '" + it.key() + "' (expected keyData or valueData)");
            }
        }
        if (result.keyData.size() != result.valueData.size()) {
            ReadContext::Step step(ctx, "valueData");
            return ctx.Fail("expected one value per key: keyData has " +
                            std::to_string(result.keyData.size()) + " entries, valueData " +
                            std::to_string(result.valueData.size()));
        }
        result.OnAfterDeserialize();
        out = std::move(result);
        return true;
    }
    static Json Write(const T& d) {
        T copy = d;
        if constexpr (requires { copy.OnBeforeSerialize(); }) copy.OnBeforeSerialize();
        return Json{{"keyData", Codec<decltype(copy.keyData)>::Write(copy.keyData)},
                    {"valueData", Codec<decltype(copy.valueData)>::Write(copy.valueData)}};
    }
};

}  // namespace engine

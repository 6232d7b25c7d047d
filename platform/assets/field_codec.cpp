/*
 * Turns JSON values into short descriptions for error messages, and reads number arrays for the
 * vector, colour and rotation codecs. FailEnumRange builds its range text and passes it through
 * FailExpected, so both kinds of mismatch share one wording. ReadNumbers checks the array's
 * length, then hands each element to Codec<float>.
 */
#include "platform/assets/field_codec.h"

namespace engine {

std::string DescribeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "the number " + value.dump();
        case Json::value_t::string: {
            std::string s = value.get<std::string>();
            // The cut comes before quoting, so the added quotes and escapes can take the result
            // past 43 bytes.
            if (s.size() > 40) {
                s.resize(40);
                s += "...";
            }
            // A cut can split a multi-byte character; replace rather than throw.
            return "text " + Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        case Json::value_t::array:
            return "an array of " + std::to_string(value.size());
        case Json::value_t::object:
            return "an object";
        // Binary and discarded values land here.
        default:
            return "an unsupported value";
    }
}

std::string ShortJson(const Json& value) {
    std::string s = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (s.size() > 40) {
        s.resize(40);
        s += "...";
    }
    return s;
}

bool FailExpected(ReadContext& ctx, std::string_view expected, const Json& found) {
    return ctx.Fail("expected " + std::string(expected) + ", found " + DescribeJson(found));
}

bool FailEnumRange(ReadContext& ctx, int64_t first, int64_t last, const Json& found) {
    std::string expected = "an enumeration value from ";
    expected += std::to_string(first);
    expected += " to ";
    expected += std::to_string(last);
    return FailExpected(ctx, expected, found);
}

// out needs room for maxCount floats. Slots past the array's end keep the caller's values: [1, 0,
// 0] read as a colour leaves v[3] at its preset 1. A failure partway leaves earlier slots written;
// count is set only on success.
bool ReadNumbers(const Json& value, float* out, size_t minCount, size_t maxCount,
                 std::string_view expected, ReadContext& ctx, size_t* count) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount)
        return FailExpected(ctx, expected, value);
    for (size_t i = 0; i < value.size(); ++i) {
        ReadContext::Step step(ctx, i);
        if (!Codec<float>::Read(value[i], out[i], ctx)) return false;
    }
    if (count) *count = value.size();
    return true;
}

}  // namespace engine

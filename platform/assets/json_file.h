#pragma once
// Reading authored JSON safely: a size limit, a nesting limit checked before
// the parser sees the text, and parse errors turned into one line with the
// line and column, never an exception past the loader.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/assets/field_codec.h"

namespace engine {

struct JsonLimits {
    size_t maxBytes = 8u << 20;  // the biggest authored file is far below this
    int maxDepth = 64;           // objects and arrays inside each other
};

// One step of a JSON pointer for an object key, escaped (without the leading '/').
std::string EscapePointerStep(std::string_view key);

bool ParseJson(std::string_view text, ReadContext& ctx, Json& out, const JsonLimits& limits = {});
bool ReadJsonFile(const std::filesystem::path& file, ReadContext& ctx, Json& out,
                  const JsonLimits& limits = {});

}  // namespace engine

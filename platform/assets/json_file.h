#pragma once
// Reading authored JSON safely: a size limit, a nesting limit checked before
// the parser sees the text, and parse errors turned into one line with the
// line and column, never an exception past the loader.

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "platform/assets/field_codec.h"

namespace engine {

struct JsonLimits {
    size_t maxBytes = 8u << 20;  // the biggest authored file is far below this
    int maxDepth = 64;           // objects and arrays inside each other
};

bool ParseJson(std::string_view text, ReadContext& ctx, Json& out, const JsonLimits& limits = {});
bool ReadJsonFile(const std::filesystem::path& file, ReadContext& ctx, Json& out,
                  const JsonLimits& limits = {});

}  // namespace engine

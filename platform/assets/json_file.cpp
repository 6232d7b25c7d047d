#include "platform/assets/json_file.h"

#include <fstream>
#include <string>

namespace engine {

namespace {

struct LineColumn {
    size_t line = 1, column = 1;
};

LineColumn Locate(std::string_view text, size_t offset) {
    LineColumn lc;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++lc.line;
            lc.column = 1;
        } else {
            ++lc.column;
        }
    }
    return lc;
}

std::string At(std::string_view text, size_t offset) {
    LineColumn lc = Locate(text, offset);
    return "line " + std::to_string(lc.line) + ", column " + std::to_string(lc.column);
}

// The parser would accept any depth; deeply nested input costs stack and
// time further on, so it is refused up front. Strings are skipped so that
// brackets inside text do not count.
bool CheckDepth(std::string_view text, int maxDepth, size_t& where) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                where = i;
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

bool ParseJson(std::string_view text, ReadContext& ctx, Json& out, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes)
        return ctx.Fail("file too large: " + std::to_string(text.size()) +
                        " bytes, expected at most " + std::to_string(limits.maxBytes));
    size_t where = 0;
    if (!CheckDepth(text, limits.maxDepth, where))
        return ctx.Fail("nesting deeper than " + std::to_string(limits.maxDepth) + " levels at " +
                        At(text, where));
    try {
        out = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // what() reads "[json.exception.parse_error.101] parse error at line 1,
        // column 2: syntax error ..."; keep the reason, use our own location.
        std::string reason = e.what();
        size_t colon = reason.find(": ", reason.find("column"));
        reason = colon == std::string::npos ? reason : reason.substr(colon + 2);
        size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        return ctx.Fail("malformed JSON at " + At(text, offset) + ": " + reason);
    } catch (const std::exception& e) {
        return ctx.Fail(std::string("malformed JSON: ") + e.what());
    }
    return true;
}

bool ReadJsonFile(const std::filesystem::path& file, ReadContext& ctx, Json& out,
                  const JsonLimits& limits) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return ctx.Fail("cannot read the file: " + ec.message());
    if (size > limits.maxBytes)
        return ctx.Fail("file too large: " + std::to_string(size) + " bytes, expected at most " +
                        std::to_string(limits.maxBytes));
    std::ifstream in(file, std::ios::binary);
    if (!in) return ctx.Fail("cannot open the file");
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    text.resize(static_cast<size_t>(in.gcount()));
    return ParseJson(text, ctx, out, limits);
}

}  // namespace engine

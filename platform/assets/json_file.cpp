#include "platform/assets/json_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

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

std::string PointerStep(std::string_view key) {
    // Appending, not "/" + step: g++ 12 at -O3 warns falsely about the latter.
    std::string out = "/";
    out += EscapePointerStep(key);
    return out;
}

// The parser keeps the last of two equal keys and says nothing, which would
// drop a designer's value silently; this finds the first repeated key and
// where it is. It reads the text as a stream of events, apart from the
// parse that builds the document: the parser's own callback form searches
// the enclosing list again after every element, which made a list of
// 100,000 entries (a long recording) take seconds.
class DuplicateKeys final : public nlohmann::json_sax<Json> {
  public:
    bool null() override { return Advance(); }
    bool boolean(bool) override { return Advance(); }
    bool number_integer(number_integer_t) override { return Advance(); }
    bool number_unsigned(number_unsigned_t) override { return Advance(); }
    bool number_float(number_float_t, const string_t&) override { return Advance(); }
    bool string(string_t&) override { return Advance(); }
    bool binary(binary_t&) override { return Advance(); }
    bool start_object(std::size_t) override {
        m_Frames.emplace_back().object = true;
        return true;
    }
    bool start_array(std::size_t) override {
        m_Frames.emplace_back().object = false;
        return true;
    }
    bool key(string_t& key) override {
        if (m_Frames.empty()) return true;
        Frame& top = m_Frames.back();
        top.key = key;
        if (top.keys.insert(key).second) return true;
        m_Found = true;
        m_Key = key;
        for (size_t i = 0; i + 1 < m_Frames.size(); ++i)
            m_Pointer += Step(m_Frames[i]);
        m_Pointer += PointerStep(key);
        return false;  // the first is the one reported; no need to read on
    }
    bool end_object() override { return End(); }
    bool end_array() override { return End(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    bool Found() const { return m_Found; }
    const std::string& Pointer() const { return m_Pointer; }
    const std::string& Key() const { return m_Key; }

  private:
    struct Frame {
        bool object = false;
        std::set<std::string> keys;
        std::string key;
        size_t index = 0;
    };
    // Built by appending: "/" + to_string trips a false g++ 12 warning at -O3.
    static std::string Step(const Frame& f) {
        if (f.object) return PointerStep(f.key);
        std::string step = "/";
        step += std::to_string(f.index);
        return step;
    }
    // A value ended: in a list, the next one has the next index.
    bool Advance() {
        if (!m_Frames.empty() && !m_Frames.back().object) ++m_Frames.back().index;
        return true;
    }
    bool End() {
        if (!m_Frames.empty()) m_Frames.pop_back();
        return Advance();
    }
    std::vector<Frame> m_Frames;
    bool m_Found = false;
    std::string m_Pointer, m_Key;
};

}  // namespace

bool ParseJson(std::string_view text, ReadContext& ctx, Json& out, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes)
        return ctx.Fail("file too large: " + std::to_string(text.size()) +
                        " bytes, expected at most " + std::to_string(limits.maxBytes));
    size_t where = 0;
    if (!CheckDepth(text, limits.maxDepth, where))
        return ctx.Fail("nesting deeper than " + std::to_string(limits.maxDepth) + " levels at " +
                        At(text, where));
    DuplicateKeys duplicates;
    try {
        out = Json::parse(text.begin(), text.end());
        // Only well-formed text gets here, so the second reading stops at a
        // repeated key or at the end.
        Json::sax_parse(text.begin(), text.end(), &duplicates);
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
    if (duplicates.Found())
        return ctx.FailAt(duplicates.Pointer(),
                          "'" + duplicates.Key() + "' is given twice; expected each field once");
    return true;
}

bool ReadJsonFile(const std::filesystem::path& file, ReadContext& ctx, Json& out,
                  const JsonLimits& limits) {
    // Opened without blocking and checked on the open descriptor, so a pipe
    // (which would wait for a writer for ever) or a device such as /dev/zero
    // (which never ends) is refused before a byte is read, and a file swapped
    // between a check and the open is still caught.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return ctx.Fail(std::string("cannot be read: ") + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return ctx.Fail(std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        return ctx.Fail("cannot be read: not a regular file (a folder, device or pipe)");
    auto tooLarge = [&](unsigned long long size) {
        return ctx.Fail("file too large: " + std::to_string(size) + " bytes, expected at most " +
                        std::to_string(limits.maxBytes));
    };
    if (static_cast<unsigned long long>(st.st_size) > limits.maxBytes) return tooLarge(st.st_size);
    // Read at most one byte past the limit: a file that grows while it is
    // read is still bounded.
    std::string text(static_cast<size_t>(st.st_size) + 1, '\0');
    size_t got = 0;
    while (got < text.size()) {
        ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ctx.Fail(std::string("cannot be read: ") + std::strerror(errno));
        if (n == 0) break;
        got += static_cast<size_t>(n);
        if (got == text.size() && got <= limits.maxBytes)
            text.resize(std::min(text.size() * 2, limits.maxBytes + 1));
    }
    if (got > limits.maxBytes) return tooLarge(got);
    text.resize(got);
    return ParseJson(text, ctx, out, limits);
}

// RFC 6901: "~" is written "~0" and "/" is written "~1" inside a step.
std::string EscapePointerStep(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

}  // namespace engine

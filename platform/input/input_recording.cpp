#include "platform/input/input_recording.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/assets/asset_database.h"
#include "platform/assets/json_file.h"
#include "platform/input/key_code.h"
#include "platform/log/log.h"

namespace engine {

namespace {

// More than an hour at 60 frames per second is a typing error, not a
// recording: in one entry, and in all of them together.
constexpr long long kMaxFramesPerEntry = 216000;
constexpr long long kMaxFrames = kMaxFramesPerEntry;

std::string Shown(const Json& j) {
    std::string s = j.dump();
    return s.size() > 40 ? s.substr(0, 40) + "..." : s;
}

bool FiniteNumber(const Json& j) {
    if (!j.is_number()) return false;
    double d = j.get<double>();  // must also fit the float it becomes
    return std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<float>::max());
}

void ReadKeys(const Json& j, const std::string& where, std::string_view source,
              std::vector<int>& out) {
    if (!j.is_array()) {
        Log::Error("{}: {}: expected a list of key codes, got {}", source, where, Shown(j));
        return;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& k = j[i];
        long long code = k.is_number_integer() ? k.get<long long>() : -1;
        if (code < 0 || code >= KeyCode::kCount) {
            Log::Error("{}: {}/{}: expected a key code 0..{}, got {}", source, where, i,
                       KeyCode::kCount - 1, Shown(k));
            continue;
        }
        out.push_back(int(code));
    }
}

bool ReadBool(const Json& entry, const char* key, const std::string& where,
              std::string_view source) {
    if (!entry.contains(key)) return false;
    const Json& v = entry[key];
    if (!v.is_boolean()) {
        Log::Error("{}: {}/{}: expected true or false, got {}", source, where, key, Shown(v));
        return false;
    }
    return v.get<bool>();
}

}  // namespace

namespace {

bool Refused(const ReadContext& ctx) {
    Log::Error("{}; nothing recorded", ctx.Error());
    return false;
}

}  // namespace

bool InputRecording::Parse(std::string_view text, std::string_view source, InputRecording& out) {
    ReadContext ctx{std::string(source)};
    Json root;
    if (!ParseJson(text, ctx, root)) return Refused(ctx);
    return Read(root, source, out);
}

bool InputRecording::LoadFile(const std::filesystem::path& file, std::string_view source,
                              InputRecording& out) {
    ReadContext ctx{std::string(source)};
    Json root;
    if (!ReadJsonFile(file, ctx, root)) return Refused(ctx);
    return Read(root, source, out);
}

bool InputRecording::Load(const AssetDatabase& assets, std::string_view path, InputRecording& out) {
    ReadContext ctx{std::string(path)};
    Json root;
    if (!assets.ReadJson(path, ctx, root)) return Refused(ctx);
    return Read(root, path, out);
}

bool InputRecording::Read(const Json& root, std::string_view source, InputRecording& out) {
    if (!root.is_object()) {
        Log::Error("{}: expected a JSON object with \"frames\"; nothing recorded", source);
        return false;
    }
    if (!root.contains("frames") || !root["frames"].is_array()) {
        Log::Error("{}: /frames: expected a list of frames; nothing recorded", source);
        return false;
    }
    if (root.contains("screen")) {
        const Json& s = root["screen"];
        RecordedScreen screen;
        bool ok = s.is_object();
        if (ok && s.contains("width")) {
            ok = s["width"].is_number_integer() && s["width"].get<long long>() >= 0 &&
                 s["width"].get<long long>() <= 100000;
            if (ok) screen.width = s["width"].get<int>();
        }
        if (ok && s.contains("height")) {
            ok = s["height"].is_number_integer() && s["height"].get<long long>() >= 0 &&
                 s["height"].get<long long>() <= 100000;
            if (ok) screen.height = s["height"].get<int>();
        }
        if (ok && s.contains("dpi")) {
            ok = FiniteNumber(s["dpi"]) && s["dpi"].get<double>() >= 0;
            if (ok) screen.dpi = s["dpi"].get<float>();
        }
        if (ok)
            out.screen = screen;
        else
            Log::Error(
                "{}: /screen: expected {{\"width\": pixels, \"height\": pixels, \"dpi\": number >= "
                "0}}, got {}; the screen stays as it is",
                source, Shown(s));
    }

    const Json& frames = root["frames"];
    const size_t before = out.frames.size();
    Vector3 last(0, 0, 0);
    for (size_t i = 0; i < frames.size(); ++i) {
        const Json& e = frames[i];
        std::string where = "/frames/" + std::to_string(i);
        if (!e.is_object()) {
            Log::Error("{}: {}: expected an object, got {}; taken as an empty frame", source, where,
                       Shown(e));
            out.frames.emplace_back();
            continue;
        }
        long long count = 1;
        if (e.contains("frames")) {
            const Json& n = e["frames"];
            if (n.is_number_integer() && n.get<long long>() >= 1 &&
                n.get<long long>() <= kMaxFramesPerEntry) {
                count = n.get<long long>();
            } else {
                Log::Error("{}: {}/frames: expected a frame count 1..{}, got {}; taken as 1",
                           source, where, kMaxFramesPerEntry, Shown(n));
            }
        }
        std::optional<Vector3> target;
        if (e.contains("pointer")) {
            const Json& p = e["pointer"];
            if (p.is_array() && p.size() == 2 && FiniteNumber(p[0]) && FiniteNumber(p[1]))
                target = Vector3(p[0].get<float>(), p[1].get<float>(), 0);
            else
                Log::Error("{}: {}/pointer: expected two numbers [x, y] in pixels, got {}", source,
                           where, Shown(p));
        }
        RecordedFrame first;
        first.press = ReadBool(e, "press", where, source);
        first.release = ReadBool(e, "release", where, source);
        if (e.contains("keysDown"))
            ReadKeys(e["keysDown"], where + "/keysDown", source, first.keysDown);
        if (e.contains("keysUp")) ReadKeys(e["keysUp"], where + "/keysUp", source, first.keysUp);
        for (auto it = e.begin(); it != e.end(); ++it) {
            const std::string& k = it.key();
            if (k != "frames" && k != "pointer" && k != "press" && k != "release" &&
                k != "keysDown" && k != "keysUp")
                Log::Warning("{}: {}/{}: unknown field, ignored", source, where, k);
        }
        if (static_cast<long long>(out.frames.size() - before) + count > kMaxFrames) {
            Log::Error("{}: {}: the recording would pass {} frames (an hour); it ends before here",
                       source, where, kMaxFrames);
            break;
        }
        // A move over several frames goes in even steps and arrives on the last.
        Vector3 from = last;
        for (long long f = 0; f < count; ++f) {
            RecordedFrame frame = f == 0 ? first : RecordedFrame{};
            if (target)
                frame.pointer = math::LerpUnclamped(from, *target, float(f + 1) / float(count));
            out.frames.push_back(std::move(frame));
        }
        if (target) last = *target;
    }
    return true;
}

}  // namespace engine

/*
 * Turns JSON into an InputRecording and back. Reads end in Reader::Read, which checks the top
 * level first and then expands each entry into single frames. Its error pointer picks the policy:
 * null logs problems and carries on, set keeps the first problem and stops. Lenient reads write
 * straight into the caller's recording, while strict ones fill a separate one that replaces the
 * caller's on success. Dump goes the other way and folds runs of quiet frames.
 */
#include "platform/input/input_recording.h"

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/asset_database.h"
#include "platform/assets/field_codec.h"
#include "platform/assets/json_file.h"
#include "platform/input/key_code.h"
#include "platform/log/log.h"

namespace engine {

namespace {

// More than an hour at 60 frames per second is a typing error, not a
// recording: in one entry, and in all of them together.
constexpr long long kMaxFramesPerEntry = InputRecording::kMaxFrames;
// Further off the screen than this is no finger; only a strict read says so.
constexpr double kMaxPointerPixels = 1e6;

// A double can be finite and still too big for a float: 1e39 passes isfinite but is above the
// float limit of about 3.4e38, so it is refused.
bool FiniteNumber(const Json& j) {
    if (!j.is_number()) return false;
    double d = j.get<double>();  // must also fit the float it becomes
    return std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<float>::max());
}

// Reads a recording. Lenient (data in the resources folder, tests): a bad
// field is logged and the frame kept with its good fields, so the timing of
// the rest is not lost. Strict (a recording someone asked to replay): the
// first problem is kept in `error` and the read stops, since a replay that
// skips a press plays a different game.
class Reader {
  public:
    // A null `strictError` makes the read lenient. The source text and the error string are only
    // referred to, so both must outlive the reader.
    Reader(std::string_view source, std::string* strictError)
        : m_Source(source), m_Error(strictError) {}

    bool Failed() const { return m_Error && !m_Error->empty(); }

    // `what` names the place and the problem; `then` says what the lenient
    // read does about it.
    template <typename... Args>
    void Problem(std::string_view then, fmt::format_string<Args...> what, Args&&... args) {
        std::string text = fmt::format(what, std::forward<Args>(args)...);
        if (m_Error) {
            // Later problems are dropped, so the message names the first one. `then` is left out
            // because a strict read does not carry on.
            if (m_Error->empty()) *m_Error = fmt::format("{}: {}", m_Source, text);
            return;
        }
        Log::Error("{}: {}{}", m_Source, text, then);
    }

    bool Read(const Json& root, InputRecording& out);

  private:
    void ReadKeys(const Json& j, const std::string& where, std::vector<int>& out);
    bool ReadBool(const Json& entry, const char* key, const std::string& where);
    std::optional<RecordedScreen> ReadScreen(const Json& s, const std::string& where);
    void ReadStart(const Json& root, InputRecording& out);

    std::string_view m_Source;
    std::string* m_Error;
};

// Bad codes are skipped one by one and good ones keep their order. Duplicates stay in the list;
// ScriptedInput::Apply ignores a second press of a held key.
void Reader::ReadKeys(const Json& j, const std::string& where, std::vector<int>& out) {
    if (!j.is_array()) {
        Problem("", "{}: expected a list of key codes, got {}", where, ShortJson(j));
        return;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& k = j[i];
        // Anything but an integer becomes -1 and fails the range test below. That test runs before
        // narrowing to int, so 4294967296 cannot wrap to key 0.
        long long code = k.is_number_integer() ? k.get<long long>() : -1;
        if (code < 0 || code >= KeyCode::kCount) {
            Problem("", "{}/{}: expected a key code 0..{}, got {}", where, i, KeyCode::kCount - 1,
                    ShortJson(k));
            continue;
        }
        out.push_back(int(code));
    }
}

bool Reader::ReadBool(const Json& entry, const char* key, const std::string& where) {
    // Indexing a const Json with an absent key is undefined, so presence is tested first.
    if (!entry.contains(key)) return false;
    const Json& v = entry[key];
    if (!v.is_boolean()) {
        Problem("", "{}/{}: expected true or false, got {}", where, key, ShortJson(v));
        return false;
    }
    return v.get<bool>();
}

// Fields left out keep their defaults, so {"width": 600} gives 600 x 960 with dpi 0. One bad field
// drops the whole screen and skips the fields after it, so there is one report and no half-read
// size.
std::optional<RecordedScreen> Reader::ReadScreen(const Json& s, const std::string& where) {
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
    if (ok) return screen;
    Problem("; the screen stays as it is",
            "{}/screen: expected {{\"width\": pixels, \"height\": pixels, \"dpi\": number >= "
            "0}}, got {}",
            where, ShortJson(s));
    return std::nullopt;
}

void Reader::ReadStart(const Json& root, InputRecording& out) {
    if (root.contains("seed")) {
        const Json& s = root["seed"];
        // The parser stores whole numbers without a minus sign as unsigned, so this refuses -1 and
        // 1.5. The upper bound keeps 9223372036854775808 and above from turning negative in the
        // signed seed.
        if (s.is_number_unsigned() &&
            s.get<unsigned long long>() <=
                static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
            out.seed = s.get<long long>();
        else
            Problem("; not used", "/seed: expected a whole number >= 0, got {}", ShortJson(s));
    }
    if (root.contains("level")) {
        const Json& l = root["level"];
        if (l.is_number_integer() && l.get<long long>() >= -1000000 &&
            l.get<long long>() <= 1000000)
            out.level = l.get<int>();
        else
            Problem("; not used", "/level: expected a level number -1000000..1000000, got {}",
                    ShortJson(l));
    }
}

// A lenient read returns false only when the root is no object or has no list of frames; after
// other problems the result is still true.
bool Reader::Read(const Json& root, InputRecording& out) {
    if (!root.is_object()) {
        Problem("; nothing recorded", "expected a JSON object with \"frames\"");
        return false;
    }
    if (!root.contains("frames") || !root["frames"].is_array()) {
        Problem("; nothing recorded", "/frames: expected a list of frames");
        return false;
    }
    if (root.contains("screen")) out.screen = ReadScreen(root["screen"], "");
    ReadStart(root, out);
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& k = it.key();
        if (k != "frames" && k != "screen" && k != "seed" && k != "level") {
            // A strict read refuses it as it refuses one inside a frame: a
            // misspelt "seed" would otherwise replay unseeded.
            if (m_Error)
                Problem("", "/{}: unknown field", k);
            else
                Log::Warning("{}: /{}: unknown field, ignored", m_Source, k);
        }
    }
    // One test is enough for the screen, the start values and the unknown names, since a later
    // problem cannot overwrite the first.
    if (Failed()) return false;

    const Json& frames = root["frames"];
    // Frames are appended, so the length limit below counts from here and not from what `out`
    // already held.
    const size_t before = out.frames.size();
    // The first move starts from the origin: a first entry of [270, 300] over 3 frames passes (90,
    // 100) and (180, 200).
    Vector3 last(0, 0, 0);
    for (size_t i = 0; i < frames.size(); ++i) {
        const Json& e = frames[i];
        std::string where = "/frames/" + std::to_string(i);
        if (!e.is_object()) {
            Problem("; taken as an empty frame", "{}: expected an object, got {}", where,
                    ShortJson(e));
            if (Failed()) return false;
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
                Problem("; taken as 1", "{}/frames: expected a frame count 1..{}, got {}", where,
                        kMaxFramesPerEntry, ShortJson(n));
            }
        }
        // 0 stands for not recorded, and ReplayClock then uses its fallback. An explicit "dt" of 0
        // is reported, not stored.
        double duration = 0;
        if (e.contains("dt")) {
            const Json& d = e["dt"];
            if (d.is_number() && std::isfinite(d.get<double>()) && d.get<double>() > 0 &&
                d.get<double>() <= InputRecording::kMaxFrameSeconds)
                duration = d.get<double>();
            else
                Problem("; the clock decides",
                        "{}/dt: expected a frame duration in seconds, "
                        "above 0 and at most {}, got {}",
                        where, InputRecording::kMaxFrameSeconds, ShortJson(d));
        }
        std::optional<Vector3> target;
        if (e.contains("pointer")) {
            const Json& p = e["pointer"];
            // The size is tested before p[0] and p[1] are touched, since indexing past the end of
            // a const array is undefined. A lenient read accepts any position that fits a float.
            const bool ok = p.is_array() && p.size() == 2 && FiniteNumber(p[0]) &&
                            FiniteNumber(p[1]) &&
                            (!m_Error || (std::fabs(p[0].get<double>()) <= kMaxPointerPixels &&
                                          std::fabs(p[1].get<double>()) <= kMaxPointerPixels));
            if (ok)
                target = Vector3(p[0].get<float>(), p[1].get<float>(), 0);
            else
                Problem("", "{}/pointer: expected two numbers [x, y] in pixels, got {}", where,
                        ShortJson(p));
        }
        // Holds what happens once, on the entry's first frame: {"press": true, "frames": 10} is
        // one press followed by nine frames without events.
        RecordedFrame first;
        first.press = ReadBool(e, "press", where);
        first.release = ReadBool(e, "release", where);
        if (e.contains("keysDown")) ReadKeys(e["keysDown"], where + "/keysDown", first.keysDown);
        if (e.contains("keysUp")) ReadKeys(e["keysUp"], where + "/keysUp", first.keysUp);
        if (e.contains("screen")) first.screen = ReadScreen(e["screen"], where);
        for (auto it = e.begin(); it != e.end(); ++it) {
            const std::string& k = it.key();
            if (k != "frames" && k != "pointer" && k != "press" && k != "release" &&
                k != "keysDown" && k != "keysUp" && k != "dt" && k != "screen") {
                if (m_Error)
                    Problem("", "{}/{}: unknown field", where, k);
                else
                    Log::Warning("{}: {}/{}: unknown field, ignored", m_Source, where, k);
            }
        }
        if (Failed()) return false;
        // With 215995 frames read, an entry of 10 would make 216005, over the limit of 216000, so
        // it is left out whole rather than cut short. A lenient read then returns true with the
        // earlier frames.
        if (static_cast<long long>(out.frames.size() - before) + count >
            InputRecording::kMaxFrames) {
            Problem("; it ends before here", "{}: the recording would pass {} frames (an hour)",
                    where, InputRecording::kMaxFrames);
            if (Failed()) return false;
            break;
        }
        // A move over several frames goes in even steps and arrives on the last.
        Vector3 from = last;
        // The weight runs from 1/count to 1. From (270, 300) to (300, 500) over 10 frames, the
        // first frame is at (273, 320) and the tenth at the target.
        for (long long f = 0; f < count; ++f) {
            RecordedFrame frame = f == 0 ? first : RecordedFrame{};
            // The duration is not shared out among the frames: 0.02 over 5 frames lasts 0.1
            // seconds.
            frame.duration = duration;
            if (target)
                frame.pointer = math::LerpUnclamped(from, *target, float(f + 1) / float(count));
            out.frames.push_back(std::move(frame));
        }
        // Entries without a pointer leave `last` alone, so a move after a pause starts where the
        // previous one ended.
        if (target) last = *target;
    }
    return true;
}

bool Refused(const ReadContext& ctx) {
    Log::Error("{}; nothing recorded", ctx.Error());
    return false;
}

}  // namespace

// When this returns false `out` is unchanged, since a lenient read can fail only before the reader
// writes to it.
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
    return Reader(source, nullptr).Read(root, out);
}

namespace {

// The strict read of a document that `parsed` says could (or couldn't) be read.
bool Strictly(bool parsed, const ReadContext& ctx, const Json& root, std::string_view source,
              InputRecording& out, std::string& error) {
    // Text left from an earlier call would count as a failure and keep a new problem from being
    // stored.
    error.clear();
    if (!parsed) {
        error = ctx.Error();
        return false;
    }
    // A fresh recording leaves `out` as it was when a late frame is refused. It also means strict
    // reads replace frames where lenient ones append.
    InputRecording read;
    if (!Reader(source, &error).Read(root, read) || !error.empty()) return false;
    out = std::move(read);
    return true;
}

}  // namespace

bool InputRecording::ParseStrict(std::string_view text, std::string_view source,
                                 InputRecording& out, std::string& error) {
    ReadContext ctx{std::string(source)};
    Json root;
    const bool parsed = ParseJson(text, ctx, root);
    return Strictly(parsed, ctx, root, source, out, error);
}

bool InputRecording::LoadStrict(const std::filesystem::path& file, std::string_view source,
                                InputRecording& out, std::string& error) {
    ReadContext ctx{std::string(source)};
    Json root;
    const bool parsed = ReadJsonFile(file, ctx, root);
    return Strictly(parsed, ctx, root, source, out, error);
}

// Each frame becomes an entry of its own or joins the last one. Moves are not folded again: one
// read over 10 frames is written as ten entries, each with its own pointer.
std::string InputRecording::Dump() const {
    Json root = Json::object();
    if (screen) {
        root["screen"] = {{"width", screen->width}, {"height", screen->height}};
        if (screen->dpi > 0) root["screen"]["dpi"] = double(screen->dpi);
    }
    if (seed) root["seed"] = *seed;
    if (level) root["level"] = *level;
    Json& list = root["frames"] = Json::array();
    for (const RecordedFrame& f : frames) {
        const bool quiet = !f.pointer && !f.press && !f.release && f.keysDown.empty() &&
                           f.keysUp.empty() && !f.screen;
        // A quiet frame of the same length as the quiet entry before it
        // joins that entry ("frames" on an entry without a pointer repeats it).
        if (quiet && !list.empty()) {
            Json& prev = list.back();
            // Quiet means no keys besides these two: {"frames": 3, "dt": 0.02} has two keys and
            // counts 1 + 1, while {"press": true} has one and counts 0.
            const bool prevQuiet = prev.size() == (prev.contains("frames") ? 1u : 0u) +
                                                      (prev.contains("dt") ? 1u : 0u);
            // A missing "dt" matches a duration of 0, so frames without a recorded duration join
            // too. Exact comparison works because the stored double is not rounded.
            const double prevDt = prev.contains("dt") ? prev["dt"].get<double>() : 0.0;
            if (prevQuiet && prevDt == f.duration) {
                // An entry without "frames" stands for one frame, so the first join writes 2.
                prev["frames"] =
                    (prev.contains("frames") ? prev["frames"].get<long long>() : 1) + 1;
                continue;
            }
        }
        Json e = Json::object();
        // Floats go out as doubles, which print their shortest exact form.
        if (f.pointer) e["pointer"] = {double(f.pointer->x), double(f.pointer->y)};
        if (f.press) e["press"] = true;
        if (f.release) e["release"] = true;
        if (!f.keysDown.empty()) e["keysDown"] = f.keysDown;
        if (!f.keysUp.empty()) e["keysUp"] = f.keysUp;
        if (f.duration > 0) e["dt"] = f.duration;
        if (f.screen) {
            e["screen"] = {{"width", f.screen->width}, {"height", f.screen->height}};
            if (f.screen->dpi > 0) e["screen"]["dpi"] = double(f.screen->dpi);
        }
        list.push_back(std::move(e));
    }
    // One frame a line: readable, and a diff of two recordings says something.
    std::string text = "{\n";
    for (auto it = root.begin(); it != root.end(); ++it) {
        // The list is held back to go last, so each line written here can end in a comma.
        if (it.key() == "frames") continue;
        text += "  \"" + it.key() + "\": " + it.value().dump() + ",\n";
    }
    text += "  \"frames\": [\n";
    for (size_t i = 0; i < list.size(); ++i)
        text += "    " + list[i].dump() + (i + 1 < list.size() ? ",\n" : "\n");
    text += "  ]\n}\n";
    return text;
}

}  // namespace engine

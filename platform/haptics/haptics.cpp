/*
 * Turns a haptic kind into a pulse by table lookup, offers it to the backend through the virtual
 * Rumble, then copies it to the live captures. Captures come last so that each stored pulse
 * already holds the number of controllers that rumbled. The capture list is shared by all Haptics
 * objects; a capture joins it when constructed and leaves it when destroyed.
 */
#include "platform/haptics/haptics.h"

#include <algorithm>

#include "platform/log/log.h"

namespace engine {

namespace {

// Built on first use, so a capture created during static initialization still finds a list. The
// pointers are borrowed, not owned.
std::vector<HapticCapture*>& Captures() {
    static std::vector<HapticCapture*> captures;
    return captures;
}

// One row per kind, indexed by the enum's number, so the rows must keep the order of HapticKind.
struct KindInfo {
    std::string_view name;
    float low, high, seconds;
};

// Taps are short and lean on the fast motor; the outcome buzzes are longer
// and fuller, failure the heaviest; soft is a slow round thump, rigid a
// hard click.
constexpr KindInfo kKinds[kHapticKindCount] = {
    {"selection", 0.00f, 0.35f, 0.030f},    {"success", 0.35f, 0.60f, 0.150f},
    {"warning", 0.55f, 0.45f, 0.200f},      {"failure", 0.85f, 0.50f, 0.300f},
    {"light impact", 0.15f, 0.40f, 0.040f}, {"medium impact", 0.45f, 0.55f, 0.060f},
    {"heavy impact", 0.90f, 0.70f, 0.090f}, {"rigid impact", 0.20f, 0.90f, 0.035f},
    {"soft impact", 0.60f, 0.10f, 0.110f},  {"none", 0.0f, 0.0f, 0.0f},
};

bool Valid(HapticKind kind) {
    return int(kind) >= 0 && int(kind) < kHapticKindCount;
}

}  // namespace

std::string_view ToString(HapticKind kind) {
    return Valid(kind) ? kKinds[int(kind)].name : "unknown";
}

Haptics::Haptics() = default;
Haptics::~Haptics() = default;

HapticPulse Haptics::PulseOf(HapticKind kind) {
    if (!Valid(kind)) kind = HapticKind::None;
    const KindInfo& k = kKinds[int(kind)];
    return HapticPulse{kind, k.low, k.high, k.seconds, 0};
}

void Haptics::Play(HapticKind kind, const HapticOptions& options) {
    if (!Valid(kind)) {
        Log::Error("Haptics: kind {} is not a haptic kind (0 to 9)", int(kind));
        return;
    }
    // Returns before the captures are told, so None leaves no record in them.
    if (kind == HapticKind::None) return;
    HapticPulse pulse = PulseOf(kind);
    if (options.rumbleControllers) pulse.controllers = Rumble(pulse, options.controller);
    if (pulse.controllers == 0)
        Log::Debug("Haptic {} ({:.2f}/{:.2f}, {:.0f} ms): no game controller to rumble",
                   ToString(kind), pulse.lowFrequency, pulse.highFrequency, pulse.seconds * 1000);
    for (HapticCapture* c : Captures())
        c->m_Pulses.push_back(pulse);
}

HapticCapture::HapticCapture() {
    Captures().push_back(this);
}

HapticCapture::~HapticCapture() {
    auto& c = Captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

}  // namespace engine

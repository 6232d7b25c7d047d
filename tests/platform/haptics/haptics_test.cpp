// Haptic pulses: what each kind plays, reported to captures; rumble on game
// controllers as they come and go (SDL's virtual controllers stand in for
// real ones).

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/haptics/haptics.h"
#include "platform/haptics/sdl/sdl_haptics.h"
#include "platform/log/log.h"

using namespace engine;

namespace {

// Checks the pulse that each haptic kind gives and how it is reported to captures, then sends
// pulses to SDL virtual controllers whose callback records the motor levels. Each captured pulse
// carries the number of controllers it reached, which is how the tests tell a report from an
// actual rumble. The controller test is one sequence in which pads are attached, rumbled, left to
// run out and detached, so its steps cannot be reordered freely.
TEST(Haptics, EveryKindIsReportedWithItsStrengthAndLength) {
    NullHaptics haptics;
    ASSERT_EQ(Haptics::Current(), &haptics);
    HapticCapture capture;
    LogCapture log;
    for (int k = 0; k < kHapticKindCount; ++k)
        haptics.Play(HapticKind(k));
    ASSERT_EQ(capture.Pulses().size(), size_t(kHapticKindCount - 1));  // none plays nothing
    // The kind that plays nothing comes last, so stopping one short keeps pulse k lined up with
    // kind k.
    for (int k = 0; k + 1 < kHapticKindCount; ++k) {
        const HapticPulse& p = capture.Pulses()[size_t(k)];
        EXPECT_EQ(p.kind, HapticKind(k));
        EXPECT_GT(p.lowFrequency + p.highFrequency, 0) << ToString(p.kind);
        // Levels are fractions of full strength; the controller test scales them by 0xFFFF, and
        // anything above 1 would not fit in 16 bits.
        EXPECT_LE(std::max(p.lowFrequency, p.highFrequency), 1) << ToString(p.kind);
        EXPECT_GT(p.seconds, 0.02f) << ToString(p.kind);
        EXPECT_LE(p.seconds, 0.3f) << ToString(p.kind);
        EXPECT_EQ(p.controllers, 0);
    }
    // Stronger impacts are stronger; failure buzzes longer than a tap.
    auto strength = [](HapticKind k) { return Haptics::PulseOf(k).lowFrequency; };
    EXPECT_LT(strength(HapticKind::LightImpact), strength(HapticKind::MediumImpact));
    EXPECT_LT(strength(HapticKind::MediumImpact), strength(HapticKind::HeavyImpact));
    EXPECT_GT(Haptics::PulseOf(HapticKind::Failure).seconds,
              Haptics::PulseOf(HapticKind::Selection).seconds);
    // No controller on a desktop: a debug line per pulse, nothing louder.
    EXPECT_EQ(log.Count(LogLevel::Debug), size_t(kHapticKindCount - 1));
    EXPECT_TRUE(log.Contains("heavy impact"));
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);

    // An unknown kind costs one error line and must not reach the capture.
    haptics.Play(HapticKind(42));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(capture.Pulses().size(), size_t(kHapticKindCount - 1));
}

// Holds the last motor levels SDL asked for and the number of requests. SDL keeps the pad's
// address as user data, so a pad must stay in place until it is detached.
struct VirtualPad {
    Uint16 low = 0, high = 0;
    int calls = 0;
};

// SDL's rumble callback, also called with zero levels to stop; returning 0 reports success.
int RecordRumble(void* data, Uint16 low, Uint16 high) {
    auto* pad = static_cast<VirtualPad*>(data);
    pad->low = low, pad->high = high, ++pad->calls;
    return 0;
}

// Returns the device index that SDL assigns, or a negative number on failure.
int AttachPad(VirtualPad& pad) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    desc.userdata = &pad;
    desc.Rumble = RecordRumble;
    return SDL_JoystickAttachVirtualEx(&desc);
}

TEST(Haptics, ControllersRumbleAsTheyComeAndGo) {
    Engine e;
    SdlHaptics haptics(e);
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) GTEST_SKIP() << "no SDL game controllers here";
    HapticCapture capture;
    VirtualPad first, second;
    haptics.Play(HapticKind::LightImpact);
    EXPECT_EQ(capture.Pulses().back().controllers, 0);

    int a = AttachPad(first);  // plugged in mid-game
    ASSERT_GE(a, 0) << SDL_GetError();
    // No frame runs between attaching and playing, so the pad must be picked up without one.
    haptics.Play(HapticKind::HeavyImpact);
    EXPECT_EQ(capture.Pulses().back().controllers, 1);
    HapticPulse heavy = Haptics::PulseOf(HapticKind::HeavyImpact);
    EXPECT_EQ(first.low, Uint16(heavy.lowFrequency * 0xFFFF));
    EXPECT_EQ(first.high, Uint16(heavy.highFrequency * 0xFFFF));

    int b = AttachPad(second);
    ASSERT_GE(b, 0) << SDL_GetError();
    haptics.Play(HapticKind::Selection);
    EXPECT_EQ(capture.Pulses().back().controllers, 2);
    EXPECT_EQ(second.high, Uint16(Haptics::PulseOf(HapticKind::Selection).highFrequency * 0xFFFF));
    HapticOptions onlySecond;
    // Controllers are counted from 0, so 1 picks the second pad and only one is reached.
    onlySecond.controller = 1;
    haptics.Play(HapticKind::Failure, onlySecond);
    EXPECT_EQ(capture.Pulses().back().controllers, 1);
    EXPECT_EQ(second.low, Uint16(Haptics::PulseOf(HapticKind::Failure).lowFrequency * 0xFFFF));
    HapticOptions phoneOnly;
    // The pulse is still reported, but with no controllers.
    phoneOnly.rumbleControllers = false;
    haptics.Play(HapticKind::Warning, phoneOnly);
    EXPECT_EQ(capture.Pulses().back().controllers, 0);

    // The pulse ends by itself: SDL is told to stop once its length ran out.
    int before = first.calls;
    // Longer than 0.3 s, the longest pulse the first test allows; the frame that follows then lets
    // the stop go out.
    SDL_Delay(350);
    e.Frame();
    EXPECT_GT(first.calls, before);
    EXPECT_EQ(first.low, 0);

    // The higher index goes first, because removing a device shifts the indices after it.
    SDL_JoystickDetachVirtual(b);
    SDL_JoystickDetachVirtual(a);  // both pulled out
    haptics.Play(HapticKind::Success);
    EXPECT_EQ(capture.Pulses().back().controllers, 0);
    EXPECT_EQ(haptics.ControllerCount(), 0);
}

}  // namespace

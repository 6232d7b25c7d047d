#pragma once
// PoseDriver: poses a character made of plain parts (a body, arms, legs,
// weapon racks: child objects by name) from its Animator's parameters, so
// that game code only sets "Run", "Shoot" or fires "Stab" and the model
// follows, with no clips.
//
// Each channel ties one parameter to one part: at full weight the part sits
// at its rest pose moved by Position, turned by Rotation (Euler degrees) and
// scaled by 1 + Scale. A channel's weight follows its parameter at Rate per
// second:
//   Bool     1 while set
//   Float    the value × ParameterScale, clamped to 0..1
//   Int      1 while the value equals Equals (Equals < 0: the value, clamped)
//   Trigger  1 for Hold seconds after the trigger fires (the driver consumes it)
// A channel with CycleHz > 0 swings: its offset is scaled by
// sin(360° × CycleHz × t + Phase), for walking legs and arms.
// Channels on the same part add up in channel order.
//
// The driver installs itself as its Animator's pose hook when enabled and
// runs after the frame's game code. A part that is missing is reported once
// and its channel is skipped; a parameter not set yet reads as 0 / false.
//
// Each update works the pose out first and writes a part only where it
// differs from what the part holds, so a character standing still leaves
// its transforms (and everything placed below them) untouched.

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/assets/field_table.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {

struct PoseChannel {
    std::string Parameter;
    AnimatorParameterType Type = AnimatorParameterType::Bool;
    // Path below the driver's object ("Body/ArmR"); empty: the object itself.
    std::string Part;
    Vector3 Position{0, 0, 0};
    Vector3 Rotation{0, 0, 0};
    Vector3 Scale{0, 0, 0};
    float Rate = 12;
    float Hold = 0.25f;
    float ParameterScale = 1;
    int Equals = -1;
    float CycleHz = 0;
    float Phase = 0;

    static void Fields(FieldTable<PoseChannel>& t) {
        t.Field("Parameter", &PoseChannel::Parameter)
            .Field("Type", &PoseChannel::Type)
            .Field("Part", &PoseChannel::Part)
            .Field("Position", &PoseChannel::Position)
            .Field("Rotation", &PoseChannel::Rotation)
            .Field("Scale", &PoseChannel::Scale)
            .Field("Rate", &PoseChannel::Rate)
            .Field("Hold", &PoseChannel::Hold)
            .Field("ParameterScale", &PoseChannel::ParameterScale)
            .Field("Equals", &PoseChannel::Equals)
            .Field("CycleHz", &PoseChannel::CycleHz)
            .Field("Phase", &PoseChannel::Phase);
    }
};

class PoseDriver : public Component {
  public:
    PoseDriver() = default;
    // Copied only through the field table: authored fields are carried,
    // run-time state starts afresh.
    PoseDriver(const PoseDriver&) = delete;

    // Authored. Null: the Animator on this object.
    Ref<Animator> m_Animator;
    std::vector<PoseChannel> m_Channels;

    // One pose update; the animator calls it once per frame.
    void Drive(Animator& animator, float deltaTime);
    // The current weight of a channel (0..1), for tests and tools.
    float Weight(size_t channel) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Part {
        Ref<Transform> transform;
        Vector3 restPosition{0, 0, 0};
        Quaternion restRotation{1, 0, 0, 0};
        Quaternion restRotationStored{1, 0, 0, 0};  // as the part holds it once set
        Vector3 restScale{1, 1, 1};
    };
    struct ChannelState {
        int part = -1;       // index into m_Parts; -1: skipped
        int parameter = -1;  // position in the animator (Animator::IndexOf)
        float weight = 0;
        float hold = 0;
        float cycle = 0;  // degrees
    };
    // A part's pose as this update works it out. Rotations are kept as the
    // last product before normalising, too, so that writing one stores the
    // very value the part would hold had each channel been applied to it.
    struct Pose {
        Vector3 position;
        Quaternion raw;
        Quaternion rotation;
        Vector3 scale;
    };
    Animator* Target() const;
    void Bind();
    float TargetWeight(const PoseChannel& c, ChannelState& s, Animator& a, float dt) const;

    std::vector<Part> m_Parts;
    std::vector<ChannelState> m_State;
    std::vector<Pose> m_Pose;
    bool m_Bound = false;
    // The animator and layout the channels' parameter positions were found in.
    const Animator* m_ParametersOf = nullptr;
    uint32_t m_ParametersLayout = 0;
};

}  // namespace engine

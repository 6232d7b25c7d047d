/*
 * Turns animator parameters into part poses. Enabling installs a hook on the Animator, which then
 * calls Drive with its scaled frame time. Drive binds channels to parts on first use, rebuilds
 * each pose from the stored rest pose, adds the weighted channel offsets in order, and writes back
 * what changed. Per-channel state carries the weight, trigger hold and swing angle from one update
 * to the next.
 */
#include "platform/anim/pose_driver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"

namespace engine {

Animator* PoseDriver::Target() const {
    if (Animator* a = m_Animator.Get()) return a;
    return GetComponent<Animator>();
}

void PoseDriver::OnEnable() {
    Animator* animator = Target();
    if (!animator) {
        Log::Error("PoseDriver on '{}': no Animator to follow", Name());
        return;
    }
    // The hook keeps a Ref rather than a bare `this` and asks it for the driver on each call, so
    // it does nothing once Get() gives null.
    Ref<PoseDriver> self(this);
    animator->SetPoseDriver([self](Animator& a, float dt) {
        if (PoseDriver* d = self.Get()) d->Drive(a, dt);
    });
}

void PoseDriver::OnDisable() {
    if (Animator* animator = Target()) animator->SetPoseDriver(nullptr);
}

void PoseDriver::Bind() {
    m_Bound = true;
    m_Parts.clear();
    m_State.assign(m_Channels.size(), ChannelState{});
    // The fresh states hold parameter position -1, so Drive has to look the positions up again
    // even for the same animator and layout.
    m_ParametersOf = nullptr;  // the parameters' positions are found again
    for (size_t i = 0; i < m_Channels.size(); ++i) {
        const PoseChannel& c = m_Channels[i];
        Transform* t = c.Part.empty() ? &GetTransform() : GetTransform().Find(c.Part);
        if (!t) {
            Log::Error("PoseDriver on '{}': channel {} ('{}') names no part '{}'", Name(), i,
                       c.Parameter, c.Part);
            continue;
        }
        // Channels that name the same part share one entry, so their offsets build on one pose
        // instead of overwriting each other.
        auto found = std::find_if(m_Parts.begin(), m_Parts.end(),
                                  [&](const Part& p) { return p.transform.Get() == t; });
        if (found == m_Parts.end()) {
            // The rest pose is whatever the part holds at this moment, so binding must come before
            // the driver's first write to it.
            m_Parts.push_back({Ref<Transform>(t), t->LocalPosition(), t->LocalRotation(),
                               glm::normalize(t->LocalRotation()), t->LocalScale()});
            found = m_Parts.end() - 1;
        }
        m_State[i].part = int(found - m_Parts.begin());
        m_State[i].cycle = c.Phase;
    }
}

inline float PoseDriver::TargetWeight(const PoseChannel& c, ChannelState& s, Animator& a,
                                      float dt) const {
    switch (c.Type) {
        case AnimatorParameterType::Bool:
            return a.GetBoolAt(s.parameter) ? 1.0f : 0.0f;
        case AnimatorParameterType::Float:
            // A value of 3 with ParameterScale 0.25 gives 0.75, and a value of 8 is held at 1.
            return std::clamp(a.GetFloatAt(s.parameter) * c.ParameterScale, 0.0f, 1.0f);
        case AnimatorParameterType::Int: {
            int v = a.GetIntegerAt(s.parameter);
            if (c.Equals >= 0) return v == c.Equals ? 1.0f : 0.0f;
            return std::clamp(float(v), 0.0f, 1.0f);
        }
        case AnimatorParameterType::Trigger:
            // Several channels may share one trigger, so it is only read
            // here and cleared once every channel has seen it.
            if (a.IsTriggerSetAt(s.parameter))
                s.hold = c.Hold;
            else
                s.hold = std::max(0.0f, s.hold - dt);
            return s.hold > 0 ? 1.0f : 0.0f;
    }
    return 0;
}

void PoseDriver::Drive(Animator& animator, float deltaTime) {
    if (!m_Bound || m_State.size() != m_Channels.size()) Bind();
    const size_t channelCount = m_Channels.size();
    const PoseChannel* channels = m_Channels.data();
    ChannelState* states = m_State.data();
    if (m_ParametersOf != &animator || m_ParametersLayout != animator.Layout()) {
        for (size_t i = 0; i < channelCount; ++i)
            states[i].parameter = animator.IndexOf(channels[i].Parameter);
        m_ParametersOf = &animator;
        // Reading the layout before the lookups could store an outdated number and repeat them on
        // the next update.
        m_ParametersLayout = animator.Layout();  // finding may have applied the declarations
    }
    // Sizes and storage are taken once: the transform writes below would
    // otherwise make the compiler read them again on every turn.
    const size_t partCount = m_Parts.size();
    m_Pose.resize(partCount);
    Pose* poses = m_Pose.data();
    // Starting from rest on each update keeps offsets from piling up over time.
    for (size_t p = 0; p < partCount; ++p) {
        const Part& part = m_Parts[p];
        poses[p] = {part.restPosition, part.restRotation, part.restRotationStored, part.restScale};
    }
    for (size_t i = 0; i < channelCount; ++i) {
        const PoseChannel& c = channels[i];
        ChannelState& s = states[i];
        if (s.part < 0) continue;
        float target = TargetWeight(c, s, animator, deltaTime);
        // At Rate 12 and a step of 1/60 second k is 0.2, so a weight heading for 1 goes 0, 0.2,
        // 0.36. The upper limit stops a long frame from overshooting the target.
        float k = std::clamp(deltaTime * c.Rate, 0.0f, 1.0f);
        s.weight += (target - s.weight) * k;
        float w = s.weight;
        if (c.CycleHz > 0) {
            // The angle advances even at weight 0, so legs with Phase 0 and 180 and the same
            // CycleHz stay opposed whenever they fade in. At 2 Hz a step of 0.025 seconds adds 18
            // degrees.
            s.cycle = std::fmod(s.cycle + 360.0f * c.CycleHz * deltaTime, 360.0f);
            if (w != 0) w *= std::sin(glm::radians(s.cycle));
        }
        if (w == 0) continue;
        Pose& pose = poses[size_t(s.part)];
        pose.position = pose.position + c.Position * w;
        // The offset multiplies on the right, so it turns the part about its own axes as left by
        // the channels before it.
        pose.raw = pose.rotation * math::Euler(c.Rotation * w);
        pose.rotation = glm::normalize(pose.raw);
        // The offset is added to the rest scale: rest 2 with Scale 0.5 at full weight gives 2.5.
        pose.scale = pose.scale + c.Scale * w;
    }
    for (size_t p = 0; p < partCount; ++p) {
        Transform* t = m_Parts[p].transform.Get();
        if (!t) continue;
        const Pose& pose = poses[p];
        if (t->LocalPosition() != pose.position) t->SetLocalPosition(pose.position);
        // The comparison uses the normalised rotation and the write passes the raw product; see
        // Pose for why both are kept.
        if (t->LocalRotation() != pose.rotation) t->SetLocalRotation(pose.raw);
        if (t->LocalScale() != pose.scale) t->SetLocalScale(pose.scale);
    }
    // Triggers are consumed after every channel has read them.
    for (size_t i = 0; i < channelCount; ++i)
        if (channels[i].Type == AnimatorParameterType::Trigger)
            animator.ConsumeTriggerAt(states[i].parameter);
}

float PoseDriver::Weight(size_t channel) const {
    // This is the smoothed weight before any swing is applied, and 0 until the first update has
    // bound the channels.
    return channel < m_State.size() ? m_State[channel].weight : 0.0f;
}

}  // namespace engine

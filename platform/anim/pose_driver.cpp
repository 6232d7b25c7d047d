#include "platform/anim/pose_driver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"

namespace engine {

PoseDriver::PoseDriver(const PoseDriver& other)
    : Component(other), m_Animator(other.m_Animator), m_Channels(other.m_Channels) {}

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
    for (size_t i = 0; i < m_Channels.size(); ++i) {
        const PoseChannel& c = m_Channels[i];
        Transform* t = c.Part.empty() ? &GetTransform() : GetTransform().Find(c.Part);
        if (!t) {
            Log::Error("PoseDriver on '{}': channel {} ('{}') names no part '{}'", Name(), i,
                       c.Parameter, c.Part);
            continue;
        }
        auto found = std::find_if(m_Parts.begin(), m_Parts.end(),
                                  [&](const Part& p) { return p.transform.Get() == t; });
        if (found == m_Parts.end()) {
            m_Parts.push_back(
                {Ref<Transform>(t), t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
            found = m_Parts.end() - 1;
        }
        m_State[i].part = int(found - m_Parts.begin());
        m_State[i].cycle = c.Phase;
    }
}

namespace {

float TargetWeight(const PoseChannel& c, Animator& a, float& hold, float dt) {
    switch (c.Type) {
        case AnimatorParameterType::Bool:
            return a.GetBool(c.Parameter) ? 1.0f : 0.0f;
        case AnimatorParameterType::Float:
            return std::clamp(a.GetFloat(c.Parameter) * c.ParameterScale, 0.0f, 1.0f);
        case AnimatorParameterType::Int: {
            int v = a.GetInteger(c.Parameter);
            if (c.Equals >= 0) return v == c.Equals ? 1.0f : 0.0f;
            return std::clamp(float(v), 0.0f, 1.0f);
        }
        case AnimatorParameterType::Trigger:
            // Several channels may share one trigger, so it is only read
            // here and cleared once every channel has seen it.
            if (a.IsTriggerSet(c.Parameter))
                hold = c.Hold;
            else
                hold = std::max(0.0f, hold - dt);
            return hold > 0 ? 1.0f : 0.0f;
    }
    return 0;
}

}  // namespace

void PoseDriver::Drive(Animator& animator, float deltaTime) {
    if (!m_Bound || m_State.size() != m_Channels.size()) Bind();
    for (Part& p : m_Parts) {
        if (Transform* t = p.transform.Get()) {
            t->SetLocalPosition(p.restPosition);
            t->SetLocalRotation(p.restRotation);
            t->SetLocalScale(p.restScale);
        }
    }
    for (size_t i = 0; i < m_Channels.size(); ++i) {
        const PoseChannel& c = m_Channels[i];
        ChannelState& s = m_State[i];
        if (s.part < 0) continue;
        float target = TargetWeight(c, animator, s.hold, deltaTime);
        float k = std::clamp(deltaTime * c.Rate, 0.0f, 1.0f);
        s.weight += (target - s.weight) * k;
        float w = s.weight;
        if (c.CycleHz > 0) {
            s.cycle = std::fmod(s.cycle + 360.0f * c.CycleHz * deltaTime, 360.0f);
            w *= std::sin(glm::radians(s.cycle));
        }
        if (w == 0) continue;
        Transform* t = m_Parts[size_t(s.part)].transform.Get();
        if (!t) continue;
        t->SetLocalPosition(t->LocalPosition() + c.Position * w);
        t->SetLocalRotation(t->LocalRotation() * math::Euler(c.Rotation * w));
        t->SetLocalScale(t->LocalScale() + c.Scale * w);
    }
    // Triggers are consumed after every channel has read them.
    for (const PoseChannel& c : m_Channels)
        if (c.Type == AnimatorParameterType::Trigger) animator.ConsumeTrigger(c.Parameter);
}

float PoseDriver::Weight(size_t channel) const {
    return channel < m_State.size() ? m_State[channel].weight : 0.0f;
}

}  // namespace engine

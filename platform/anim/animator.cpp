/*
 * Stores an animator's parameters as a flat list of typed values and runs the pose hook.
 * Declarations are applied at creation or at the first access by name, whichever comes first.
 * Writes by name go through Writable, which may add a parameter; reads by name find a position and
 * use the by-position readers. Adding a parameter or applying the declarations moves m_Layout on,
 * which tells holders of positions to look them up again.
 */
#include "platform/anim/animator.h"

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/time/time.h"

namespace engine {
namespace {

const char* TypeText(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "a float";
        case AnimatorParameterType::Int:
            return "an integer";
        case AnimatorParameterType::Bool:
            return "a bool";
        case AnimatorParameterType::Trigger:
            return "a trigger";
    }
    return "an unknown type";
}

}  // namespace

std::string Animator::OwnerName() const {
    // Before its object is live the component may not be attached yet.
    return IsCreated() ? Name() : std::string("(not yet created)");
}

void Animator::OnCreate() {
    // Values set before creation have already applied the declarations, and a second reset would
    // wipe them.
    if (!m_Ready) ResetParameters();
}

void Animator::ResetParameters() {
    // This must be set before the loop: Find, called below for duplicates, starts a reset while it
    // is false and would recurse without end.
    m_Ready = true;
    ++m_Layout;
    m_Values.clear();
    for (const AnimatorParameter& p : m_Parameters) {
        if (p.Name.empty()) {
            Log::Error("Animator on '{}': a declared parameter has no name; it is skipped",
                       OwnerName());
            continue;
        }
        AnimatorParameterType type = p.Type;
        // Authored data can hold a number outside the enumeration, so the range is checked before
        // the type is used.
        if (int(type) < 0 || int(type) > int(AnimatorParameterType::Trigger)) {
            Log::Error(
                "Animator on '{}': parameter '{}' has type {}, not 0 (float), 1 (integer), 2 "
                "(bool) or 3 (trigger); it is taken as a float",
                OwnerName(), p.Name, int(type));
            type = AnimatorParameterType::Float;
        }
        if (Find(p.Name)) {
            Log::Error("Animator on '{}': parameter '{}' is declared twice; the first one stands",
                       OwnerName(), p.Name);
            continue;
        }
        Value v;
        v.name = p.Name;
        v.type = type;
        // All three defaults are copied whatever the type, and the type decides which one is read.
        // A trigger uses the same flag as a bool, so DefaultBool true makes it start out set.
        v.f = p.DefaultFloat;
        v.i = p.DefaultInt;
        v.b = p.DefaultBool;
        m_Values.push_back(std::move(v));
    }
}

const Animator::Value* Animator::Find(std::string_view name) const {
    // Declarations are applied on first use, so an animator on an object
    // that is not live yet still reads its authored defaults.
    if (!m_Ready) const_cast<Animator*>(this)->ResetParameters();
    for (const Value& v : m_Values)
        if (v.name == name) return &v;
    return nullptr;
}

// The returned pointer goes straight into m_Values, so use it at once: adding another parameter
// can move the storage.
Animator::Value* Animator::Writable(std::string_view name, AnimatorParameterType type) {
    if (!m_Ready) ResetParameters();
    for (Value& v : m_Values) {
        if (v.name != name) continue;
        if (v.type == type) return &v;
        if (!v.reported) {
            // The flag lives in the value, so ResetParameters, which rebuilds the values, lets the
            // error be logged once more.
            v.reported = true;
            Log::Error("Animator on '{}': parameter '{}' is {}, not {}; the value is ignored",
                       OwnerName(), v.name, TypeText(v.type), TypeText(type));
        }
        return nullptr;
    }
    Value v;
    v.name = std::string(name);
    v.type = type;
    m_Values.push_back(std::move(v));
    // A name that was looked up earlier as -1 now has a position, so cached positions must be
    // found again.
    ++m_Layout;
    return &m_Values.back();
}

// Find may apply the declarations and so change the layout. Read Layout() after this call, not
// before it.
int Animator::IndexOf(std::string_view name) const {
    const Value* v = Find(name);
    return v ? int(v - m_Values.data()) : -1;
}

bool Animator::ConsumeTriggerAt(int index) {
    Value* v = At(index, AnimatorParameterType::Trigger);
    if (!v) return false;
    const bool was = v->b;
    v->b = false;
    return was;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Writable(name, AnimatorParameterType::Float)) v->f = value;
}
// A parameter of another type reads as 0 with no conversion and no log line; asking for the float
// of an integer 3 gives 0.
float Animator::GetFloat(std::string_view name) const {
    return GetFloatAt(IndexOf(name));
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Writable(name, AnimatorParameterType::Int)) v->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    return GetIntegerAt(IndexOf(name));
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Writable(name, AnimatorParameterType::Bool)) v->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    return GetBoolAt(IndexOf(name));
}
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Writable(name, AnimatorParameterType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Writable(name, AnimatorParameterType::Trigger)) v->b = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    return IsTriggerSetAt(IndexOf(name));
}
bool Animator::ConsumeTrigger(std::string_view name) {
    return ConsumeTriggerAt(IndexOf(name));
}

void Animator::OnLateUpdate() {
    // With m_Speed at 0 the hook still runs, with a duration of 0.
    if (m_PoseDriver) m_PoseDriver(*this, Time::DeltaTime() * m_Speed);
}

}  // namespace engine

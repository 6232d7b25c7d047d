#pragma once
// Animator: the named parameters a character's poses are driven by (float,
// integer, bool and trigger), and the hook that drives them.
//
// Game code addresses parameters by name, the names of the game's animator
// enumeration ("Speed", "Run", "Punch"). A parameter exists once it is
// declared in authored data (m_Parameters, with its default) or first set
// from code; reading one that does not exist gives 0 / false. Setting a
// parameter as another type than it has logs one error for that parameter
// and changes nothing.
//
// Triggers stay set until the pose driver consumes them (ConsumeTrigger) or
// code resets them, so a trigger fired between two pose updates is never lost
// and acts once.
//
// The pose driver is the hook where later issues pose our characters
// procedurally: it runs once per frame in the after-frame pass, after the
// game's per-frame code has set the parameters, with the frame's game-time
// duration times m_Speed.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/field_table.h"
#include "platform/core/component.h"

namespace engine {

enum class AnimatorParameterType : int32_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

// One declared parameter, as authored.
struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Float;
    float DefaultFloat = 0;
    int DefaultInt = 0;
    bool DefaultBool = false;

    static void Fields(FieldTable<AnimatorParameter>& t) {
        t.Field("Name", &AnimatorParameter::Name)
            .Field("Type", &AnimatorParameter::Type)
            .Field("DefaultFloat", &AnimatorParameter::DefaultFloat)
            .Field("DefaultInt", &AnimatorParameter::DefaultInt)
            .Field("DefaultBool", &AnimatorParameter::DefaultBool);
    }
};

class Animator : public Component {
  public:
    using PoseDriver = std::function<void(Animator& animator, float deltaTime)>;

    Animator() = default;
    // Copied only through the field table: authored fields are carried,
    // run-time state starts afresh.
    Animator(const Animator&) = delete;

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // Whether the trigger was set; clears it.
    bool ConsumeTrigger(std::string_view name);

    bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }

    // Parameters by position, for code that reads the same ones every frame
    // (the pose driver) without comparing names each time. The position of
    // a name is -1 while it does not exist; positions stay what they are
    // until Layout() moves on (a parameter added, the declarations applied
    // again). The readers answer like the by-name ones: 0 / false for -1 or
    // another type.
    int IndexOf(std::string_view name) const;
    uint32_t Layout() const { return m_Layout; }
    float GetFloatAt(int index) const {
        const Value* v = At(index, AnimatorParameterType::Float);
        return v ? v->f : 0.0f;
    }
    int GetIntegerAt(int index) const {
        const Value* v = At(index, AnimatorParameterType::Int);
        return v ? v->i : 0;
    }
    bool GetBoolAt(int index) const {
        const Value* v = At(index, AnimatorParameterType::Bool);
        return v && v->b;
    }
    bool IsTriggerSetAt(int index) const {
        const Value* v = At(index, AnimatorParameterType::Trigger);
        return v && v->b;
    }
    bool ConsumeTriggerAt(int index);
    // Every parameter back to its declared default; undeclared ones are dropped.
    void ResetParameters();

    void SetPoseDriver(PoseDriver driver) { m_PoseDriver = std::move(driver); }
    bool HasPoseDriver() const { return bool(m_PoseDriver); }

    void OnCreate() override;
    void OnLateUpdate() override;

    // Authored.
    std::vector<AnimatorParameter> m_Parameters;
    float m_Speed = 1;

  private:
    struct Value {
        std::string name;
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
        bool reported = false;  // a type mismatch was logged once already
    };
    const Value* Find(std::string_view name) const;
    std::string OwnerName() const;
    // The parameter to write, made when missing; null (after one error
    // line) when it exists with another type.
    Value* Writable(std::string_view name, AnimatorParameterType type);

    const Value* At(int index, AnimatorParameterType type) const {
        if (index < 0 || size_t(index) >= m_Values.size()) return nullptr;
        const Value& v = m_Values[size_t(index)];
        return v.type == type ? &v : nullptr;
    }
    Value* At(int index, AnimatorParameterType type) {
        return const_cast<Value*>(std::as_const(*this).At(index, type));
    }

    std::vector<Value> m_Values;
    uint32_t m_Layout = 0;
    bool m_Ready = false;  // declarations applied
    PoseDriver m_PoseDriver;
};

}  // namespace engine

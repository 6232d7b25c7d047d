#pragma once
// InputSystem: samples a backend at the start of every frame of one Engine
// (its Input phase) and is what Input and Screen read. Make it with the
// Engine and let it go first:
//
//   engine::Engine engine;
//   auto& script = ...;  // a ScriptedInput kept by the caller, or SDL's
//   engine::InputSystem input(engine, std::make_unique<engine::ScriptedInput>());
//
// Values a backend reports are checked: a pointer position or screen size
// that is not a finite number is reported once and the last good value kept.

#include <memory>

#include "platform/core/engine_context.h"
#include "platform/input/input_frame.h"

namespace engine {

class Engine;

class InputSystem {
  public:
    InputSystem(Engine& engine, std::unique_ptr<InputBackend> backend);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The system made last and still alive, or null.
    static InputSystem* Current() { return EngineContext::Current().input; }

    const InputFrame& Frame() const { return m_Frame; }
    InputBackend& Backend() { return *m_Backend; }
    // Samples now (the hook calls it; tests may too).
    void Sample();

  private:
    void Check(const InputFrame& before);

    Engine* m_Engine;
    unsigned m_Hook = 0;
    std::unique_ptr<InputBackend> m_Backend;
    InputFrame m_Frame;
    bool m_ToldPointer = false;
    bool m_ToldScreen = false;
    ContextSlot<&EngineContext::input> m_Context{this};
};

}  // namespace engine

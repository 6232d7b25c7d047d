#pragma once
// SdlInput: the window's input. Drains SDL's event queue at the start of
// every frame and reports:
//   - the pointer: the left mouse button, or the first finger down; SDL
//     makes mouse events out of touches and touches out of mouse clicks,
//     and those copies are dropped, so one press is one press
//   - keyboard keys and game-controller buttons as key codes (key_code.h);
//     controllers plugged in while running are opened as they arrive
//   - the drawable size in pixels and the display's DPI (0 when unknown)
// Positions are drawable pixels from the bottom-left, also when the window
// is measured in points on a high-DPI display.
//
// Events that are not input (quit, window changes) go to `onOtherEvent`.

#include <cstdint>
#include <functional>

#include "platform/input/input_frame.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlInput : public InputBackend {
  public:
    // `window` may be null: sizes then stay as the frame has them.
    explicit SdlInput(SDL_Window* window);
    ~SdlInput() override;

    void Poll(InputFrame& frame) override;
    // Handles one event as Poll does (Poll calls it for each queued event).
    void Handle(const SDL_Event& event, InputFrame& frame);

    std::function<void(const SDL_Event&)> onOtherEvent;

    static constexpr int kMaxControllers = 8;
    static constexpr int kButtonsPerController = 20;

  private:
    enum class Source { None, Mouse, Touch };
    void Down(InputFrame& frame, Source source, int64_t finger, const Vector3& at);
    void Up(InputFrame& frame, Source source, int64_t finger, const Vector3& at);
    void Move(InputFrame& frame, Source source, int64_t finger, const Vector3& at);
    void Key(InputFrame& frame, int code, bool down);
    int ControllerSlot(int32_t instance);  // 1..8, 0: none free
    void OpenController(int deviceIndex);
    void CloseController(int32_t instance);
    void ReleaseAll(InputFrame& frame);
    Vector3 FromWindow(float x, float y) const;
    Vector3 FromTouch(float x, float y) const;
    void RefreshSize();

    SDL_Window* m_Window;
    Source m_Source = Source::None;
    int64_t m_Finger = 0;
    int m_DrawableW = 0, m_DrawableH = 0, m_WindowW = 0, m_WindowH = 0;
    float m_Dpi = 0;
    int32_t m_Instances[kMaxControllers];  // SDL instance id per slot, -1: free
    void* m_Controllers[kMaxControllers];  // SDL_GameController*, null when not opened here
};

// The key code for an SDL key, or -1 for keys the game has no code for.
int KeyCodeFromSdl(int32_t sdlKey);

}  // namespace engine

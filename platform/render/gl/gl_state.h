#pragma once
// GlState: the GL pipeline state the renderer sets, known on this side so a
// change is only sent when it is one. Each pass bakes what it needs into one
// PassState and applies it whole; nothing a pass leaves behind needs undoing
// by the next, and a state already in place costs no GL call.
//
// Within a pass, draws still switch program, textures, vertex arrays and the
// blend; those go through here too, for the same reason.
//
// The renderer resets it at the start of each frame: texture uploads and
// read-backs between frames bind things of their own.

#include "platform/render/gl/gl_api.h"

#include <array>
#include <cstdint>

namespace engine::gl {

enum class Blend : uint8_t { Off, Alpha, Additive };

struct PassState {
    GLuint framebuffer = 0;
    std::array<GLint, 4> viewport{0, 0, 0, 0};  // x, y, width, height
    bool depthTest = false;
    bool depthWrite = false;
    bool cullBack = false;
    Blend blend = Blend::Off;
    bool polygonOffset = false;  // factor 2, units 4: the shadow casters' bias
    bool scissor = false;
    std::array<GLint, 4> scissorBox{0, 0, 0, 0};
};

class GlState {
  public:
    GlState() { Reset(); }

    // Sends what differs from the state in place.
    void Apply(const PassState& pass);
    void SetBlend(Blend blend);
    void SetCullBack(bool on);
    void UseProgram(GLuint program);
    void BindTexture(int unit, GLuint texture);
    void BindVertexArray(GLuint vao);
    // Copies colour from one framebuffer to another, stretched to fit
    // (`linear` filtering when the sizes differ); the draw framebuffer
    // stays bound.
    void Blit(GLuint from, int fromWidth, int fromHeight, GLuint to, int toWidth, int toHeight,
              bool linear);
    // Forgets the known state: the next of each setting is sent.
    void Reset();

    // State-changing GL calls sent since made: what a test reads to see that
    // a pass applied twice changes nothing.
    uint64_t Changes() const { return m_Changes; }
    GLuint Framebuffer() const { return m_Pass.framebuffer; }

  private:
    static constexpr int kUnits = 2;
    static constexpr GLuint kUnknown = 0xffffffffu;
    PassState m_Pass;
    bool m_Known = false;  // m_Pass holds what GL has
    GLuint m_Program = kUnknown;
    GLuint m_Vao = kUnknown;
    std::array<GLuint, kUnits> m_Textures{};
    int m_ActiveUnit = -1;
    uint64_t m_Changes = 0;
};

}  // namespace engine::gl

/*
 * Remembers the pipeline state last sent to OpenGL and makes a GL call only when a wanted value
 * differs. Apply sets a whole pass, while the smaller setters change culling, blending, program,
 * texture and vertex array between draws. This holds only while the remembered values match the
 * context, so after GL calls made elsewhere on the same state, Reset must come before the next
 * use. m_Changes counts what was sent.
 */
#include "platform/render/gl/gl_state.h"

namespace engine::gl {
namespace {

void Toggle(GLenum cap, bool on) {
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

}  // namespace

// Sends nothing itself: the next Apply sends the full pass state, and the next program, texture
// and vertex array binds go through even if they repeat the old ones.
void GlState::Reset() {
    m_Known = false;
    m_Program = m_Vao = kUnknown;
    m_Textures.fill(kUnknown);
    m_ActiveUnit = -1;
}

void GlState::Apply(const PassState& pass) {
    const bool all = !m_Known;
    if (all || pass.framebuffer != m_Pass.framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, pass.framebuffer);
        ++m_Changes;
    }
    if (all || pass.viewport != m_Pass.viewport) {
        glViewport(pass.viewport[0], pass.viewport[1], pass.viewport[2], pass.viewport[3]);
        ++m_Changes;
    }
    if (all || pass.depthTest != m_Pass.depthTest) {
        Toggle(GL_DEPTH_TEST, pass.depthTest);
        // Equal depth passes: a mesh drawn again at the same place shows.
        if (all) glDepthFunc(GL_LEQUAL);
        ++m_Changes;
    }
    if (all || pass.depthWrite != m_Pass.depthWrite) {
        glDepthMask(pass.depthWrite ? GL_TRUE : GL_FALSE);
        ++m_Changes;
    }
    if (all || pass.polygonOffset != m_Pass.polygonOffset) {
        Toggle(GL_POLYGON_OFFSET_FILL, pass.polygonOffset);
        // The offset amounts never vary between passes, so they are sent once while the state is
        // unknown, and later passes only switch the offset on or off.
        if (all) glPolygonOffset(2.0f, 4.0f);
        ++m_Changes;
    }
    if (all || pass.scissor != m_Pass.scissor) {
        Toggle(GL_SCISSOR_TEST, pass.scissor);
        ++m_Changes;
    }
    if (pass.scissor && (all || pass.scissorBox != m_Pass.scissorBox)) {
        glScissor(pass.scissorBox[0], pass.scissorBox[1], pass.scissorBox[2], pass.scissorBox[3]);
        ++m_Changes;
    }
    m_Pass.framebuffer = pass.framebuffer;
    m_Pass.viewport = pass.viewport;
    m_Pass.depthTest = pass.depthTest;
    m_Pass.depthWrite = pass.depthWrite;
    m_Pass.polygonOffset = pass.polygonOffset;
    m_Pass.scissor = pass.scissor;
    // A box given with the test off was never sent, so it isn't remembered. After box A, then a
    // pass with the test off and box B, turning it on with B still compares against A and sends B.
    if (pass.scissor) m_Pass.scissorBox = pass.scissorBox;
    if (all) {
        m_Known = true;
        // Unknown until sent: force both.
        m_Pass.cullBack = !pass.cullBack;
        // Holding the opposite value makes the setters below see a change. If the pass wants
        // Alpha, Off is stored, so SetBlend also enables blending rather than only setting its
        // factors.
        m_Pass.blend = pass.blend == Blend::Off ? Blend::Alpha : Blend::Off;
    }
    SetCullBack(pass.cullBack);
    SetBlend(pass.blend);
}

// Copies colour only, stretching when the sizes differ, and leaves `to` bound for drawing.
void GlState::Blit(GLuint from, int fromWidth, int fromHeight, GLuint to, int toWidth, int toHeight,
                   bool linear) {
    // The scissor test clips a blit as it does a draw.
    if (!m_Known || m_Pass.scissor) {
        glDisable(GL_SCISSOR_TEST);
        // Recorded as off, so a later pass that wants the test turns it on again.
        m_Pass.scissor = false;
        ++m_Changes;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, fromWidth, fromHeight, 0, 0, toWidth, toHeight, GL_COLOR_BUFFER_BIT,
                      linear ? GL_LINEAR : GL_NEAREST);
    // Drawing goes on into `to`; reading is bound to it again too.
    glBindFramebuffer(GL_FRAMEBUFFER, to);
    // Lets an Apply that draws into `to` next skip the bind.
    m_Pass.framebuffer = to;
    m_Changes += 3;
}

void GlState::SetCullBack(bool on) {
    if (m_Known && on == m_Pass.cullBack) return;
    Toggle(GL_CULL_FACE, on);
    if (on) glCullFace(GL_BACK);
    m_Pass.cullBack = on;
    ++m_Changes;
}

void GlState::SetBlend(Blend blend) {
    if (m_Known && blend == m_Pass.blend) return;
    const bool wasOn = m_Pass.blend != Blend::Off;
    if (blend == Blend::Off) {
        glDisable(GL_BLEND);
    } else {
        // Moving between Alpha and Additive changes just the factors, as blending is already on.
        if (!wasOn) glEnable(GL_BLEND);
        // Straight alpha. The frame's own alpha: additive leaves it, alpha
        // blends it as colour is.
        if (blend == Blend::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
    }
    m_Pass.blend = blend;
    ++m_Changes;
}

void GlState::UseProgram(GLuint program) {
    if (program == m_Program) return;
    glUseProgram(program);
    m_Program = program;
    ++m_Changes;
}

// `unit` must be a valid index into m_Textures. When the texture is already bound the active unit
// isn't switched, so code that goes on to edit the bound texture can't assume `unit` is active.
void GlState::BindTexture(int unit, GLuint texture) {
    if (m_Textures[static_cast<size_t>(unit)] == texture) return;
    if (m_ActiveUnit != unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        m_ActiveUnit = unit;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    m_Textures[static_cast<size_t>(unit)] = texture;
    ++m_Changes;
}

void GlState::BindVertexArray(GLuint vao) {
    if (vao == m_Vao) return;
    glBindVertexArray(vao);
    m_Vao = vao;
    ++m_Changes;
}

}  // namespace engine::gl

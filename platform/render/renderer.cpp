#include "platform/render/renderer.h"

namespace engine {

Renderer::Renderer() : m_Prev(s_Current) {
    s_Current = this;
}

Renderer::~Renderer() {
    if (s_Current == this) s_Current = m_Prev;
}

}  // namespace engine

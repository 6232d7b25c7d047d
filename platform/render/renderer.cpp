#include "platform/render/renderer.h"

namespace engine {

Renderer::Renderer() = default;

Renderer::~Renderer() = default;

}  // namespace engine

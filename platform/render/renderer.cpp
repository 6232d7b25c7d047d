/*
 * Numbers renderers from an atomic counter; the first gets 1, so 0 can mean "no renderer yet" in
 * caches.
 */
#include "platform/render/renderer.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<uint64_t> s_LastRendererId{0};

}  // namespace

Renderer::Renderer() : m_Id(++s_LastRendererId) {}

Renderer::~Renderer() = default;

}  // namespace engine

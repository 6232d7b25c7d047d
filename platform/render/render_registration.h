#pragma once
// Registration of the drawing components (Camera, Light, RenderSettings,
// MeshRenderer) and assets (Sprite, Mesh) for authored data.

namespace engine {

class ComponentRegistry;
class AssetDatabase;

void RegisterRenderComponents(ComponentRegistry& registry);
void RegisterRenderAssets(AssetDatabase& database);

}  // namespace engine

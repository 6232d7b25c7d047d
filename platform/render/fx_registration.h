#pragma once
// What the effects offer authored data: SpriteRenderer, LineRenderer,
// TrailRenderer and ParticleSystem with their fields, and the Sprite asset
// type their textures are. The app calls it once before loading data.
//
// Field names are the members' names without the m_ (m_StartColor is
// "startColor"), as the other drawing components name theirs.
// Value kinds: colours [r, g, b(, a)]; FloatRange a number or [min, max];
// curves {"keys": [...]}; gradients {"keys": [{"time", "color"}]}; bursts
// [{"time", "count", "cycles", "interval"}]; blend 0 alpha, 1 additive;
// ParticleSystem "shape" 0 sphere, 1 cone, 2 point and "simulationSpace"
// 0 local, 1 world; textures by sprite asset path.

namespace engine {

class ComponentRegistry;
class AssetDatabase;

void RegisterFxComponents(ComponentRegistry& registry, AssetDatabase& database);

}  // namespace engine

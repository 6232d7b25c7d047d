#pragma once
// What the effects offer authored data: SpriteRenderer, LineRenderer,
// TrailRenderer and ParticleSystem with their fields, and the Sprite asset
// type their textures are. The app calls it once before loading data.
//
// Field names are the members' names (m_Color, m_Positions, m_Time, ...).
// Value kinds: colours [r, g, b(, a)]; FloatRange a number or [min, max];
// curves {"keys": [...]}; gradients {"keys": [{"time", "color"}]}; bursts
// [{"time", "count", "cycles", "interval"}]; blend 0 alpha, 1 additive;
// ParticleSystem m_Shape 0 sphere, 1 cone, 2 point and m_SimulationSpace
// 0 local, 1 world; textures by sprite asset path.

namespace engine {

class ComponentRegistry;
class AssetDatabase;

void RegisterFxComponents(ComponentRegistry& registry, AssetDatabase& database);

}  // namespace engine

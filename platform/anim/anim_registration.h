#pragma once
// What the animation library offers authored data: the Animator component
// and the AnimationCurve asset type. The app calls both before loading data.

namespace engine {

class ComponentRegistry;
class AssetDatabase;

void RegisterAnimComponents(ComponentRegistry& registry);
void RegisterAnimAssets(AssetDatabase& database);

}  // namespace engine

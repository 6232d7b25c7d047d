#pragma once
// What the sound library offers authored data: the AudioSource and
// AudioListener components and the AudioClip asset. The app calls both
// before loading data.

namespace engine {

class ComponentRegistry;
class AssetDatabase;

void RegisterAudioComponents(ComponentRegistry& registry);
void RegisterAudioAssets(AssetDatabase& database);

}  // namespace engine

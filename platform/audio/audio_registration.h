#pragma once
// What the sound library offers authored data: the AudioSource and
// AudioListener components and the AudioClip asset. The app calls it before
// loading data.

namespace engine {

class ComponentRegistry;
class AssetDatabase;

void RegisterAudioTypes(ComponentRegistry& registry, AssetDatabase& database);

}  // namespace engine

#pragma once
// The haptics of the device the game runs on: game-controller rumble on the
// desktop (haptics/sdl), the Vibration API in a browser (haptics/web). The
// build links one of the two.

#include <memory>

#include "platform/haptics/haptics.h"

namespace engine {

class Engine;

std::unique_ptr<Haptics> OpenDeviceHaptics(Engine& engine);

}  // namespace engine

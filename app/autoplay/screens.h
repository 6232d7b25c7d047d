#pragma once
// Where the bot's finger finds the interface's buttons: the middle of the
// button's rectangle on the screen, while its screen is shown and the
// button takes presses.

#include <optional>

#include "platform/math/math.h"

namespace arcblade::autoplay {

using Tappable = std::optional<engine::Vector2>;

// The welcome screen's invitation to play.
Tappable WelcomeButton();
// The level-completed screen's continue.
Tappable ContinueButton();
// Restart on the failed screen, or on the failed screen with a revive offer.
Tappable RestartButton();

}  // namespace arcblade::autoplay

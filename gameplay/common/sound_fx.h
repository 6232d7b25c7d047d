#pragma once
// SoundFX: where gameplay asks for its sound effects. The sound manager
// connects Play when it is in the game; until then a request plays nothing.

#include <functional>

#include "gameplay/common/game_enums.h"

struct SoundFX {
    static inline std::function<void(eSounds)> Play;

    static void PlaySoundFX(eSounds i_Sound) {
        if (Play) Play(i_Sound);
    }
};

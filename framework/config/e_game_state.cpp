/*
 * Maps a game state to fixed text with static lifetime, so the caller may keep the pointer and
 * must not free it.
 */
#include "framework/config/e_game_state.h"

const char* ToString(eGameState state) {
    switch (state) {
        case eGameState::Idle:
            return "Idle";
        case eGameState::Playing:
            return "Playing";
        case eGameState::Paused:
            return "Paused";
        case eGameState::GamePreOver:
            return "GamePreOver";
        case eGameState::GameOver:
            return "GameOver";
        case eGameState::Completed:
            return "Completed";
        case eGameState::IsReloading:
            return "IsReloading";
    }
    // Reached by an integer outside the enumerators, such as 7 cast to eGameState.
    return "?";
}

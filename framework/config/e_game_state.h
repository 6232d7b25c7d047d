#pragma once
// The game states; stored and compared as integers.

enum class eGameState : int {
    Idle = 0,
    Playing = 1,
    Paused = 2,
    GamePreOver = 3,
    GameOver = 4,
    Completed = 5,
    IsReloading = 6,  // never entered
};

const char* ToString(eGameState state);

#pragma once
// The game's tag, animator-parameter and sound enumerations. Their values are
// stored as integers; tags and animator parameters are also used as text, the
// name of the value ("Enemy", "Run"), which is what the *Name functions give.

#include "platform/core/enum_range.h"

#include <string_view>

enum class eTags : int {
    Ground = 0,
    Wall = 1,
    Enemy = 2,
    Bullet = 3,
    EnemyVision = 4,
    Player = 5,
    Ball = 6,
    Gun = 7,
    Finish = 8,
    Jump = 9,
    Obstacle = 10,
    JumpRange = 11,
    Box = 12,
    Barrel = 13,
    Tutorial = 14,
};
ENGINE_ENUM_RANGE(eTags, eTags::Ground, eTags::Tutorial);

enum class eAnimator : int {
    Shoot = 0,
    Run = 1,
    Punch = 2,
    Speed = 3,
    Jump = 4,
    Landing = 5,
    KnockBack = 6,
    Victory = 7,
    Flip = 8,
    EnemyRun = 9,
    EnemyAim = 10,
    AttackIndex = 11,
    Stab = 12,
};
ENGINE_ENUM_RANGE(eAnimator, eAnimator::Shoot, eAnimator::Stab);

// "Bullet", ...; the misspelt "Vicotry" is the stored name of that sound.
enum class eSounds : int {
    Bullet = 0,
    Move = 1,
    Destroy = 2,
    Failed = 3,
    Sword = 4,
    Vicotry = 5,
    ClickSound = 6,
};
ENGINE_ENUM_RANGE(eSounds, eSounds::Bullet, eSounds::ClickSound);

// The text of a tag as objects carry it; empty for a value outside the list.
constexpr std::string_view TagName(eTags tag) {
    constexpr std::string_view names[] = {"Ground",   "Wall",      "Enemy", "Bullet", "EnemyVision",
                                          "Player",   "Ball",      "Gun",   "Finish", "Jump",
                                          "Obstacle", "JumpRange", "Box",   "Barrel", "Tutorial"};
    int i = int(tag);
    return i >= 0 && i < int(std::size(names)) ? names[i] : std::string_view();
}

// The name of an animator parameter; empty for a value outside the list.
constexpr std::string_view AnimatorName(eAnimator parameter) {
    constexpr std::string_view names[] = {"Shoot",    "Run",         "Punch",   "Speed", "Jump",
                                          "Landing",  "KnockBack",   "Victory", "Flip",  "EnemyRun",
                                          "EnemyAim", "AttackIndex", "Stab"};
    int i = int(parameter);
    return i >= 0 && i < int(std::size(names)) ? names[i] : std::string_view();
}

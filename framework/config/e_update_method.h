#pragma once
// When a per-frame step of a component runs: once per rendered frame, once
// per fixed physics step, or once per frame after all other per-frame work.
// Stored as the integer.

enum class eUpdateMethod : int { EveryFrame = 0, EveryPhysicsStep = 1, AfterFrame = 2 };

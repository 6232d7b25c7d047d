#pragma once
// When a per-frame step of a component runs: once per rendered frame, once
// per fixed physics step, or once per frame after all other per-frame work.
// Stored as the integer.

#include "platform/core/enum_range.h"

enum class eUpdateMethod : int { EveryFrame = 0, EveryPhysicsStep = 1, AfterFrame = 2 };
ENGINE_ENUM_RANGE(eUpdateMethod, eUpdateMethod::EveryFrame, eUpdateMethod::AfterFrame);

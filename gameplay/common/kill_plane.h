#pragma once
// The height below which whatever falls out of a level is finished with: the
// hero dies there, an enemy dies and stops, a fragment is put away. Nothing
// under it is ever coming back, and Bullet would otherwise fall it for ever.

inline constexpr float kKillPlaneHeight = -10.0f;

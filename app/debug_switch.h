#pragma once
// The game ships with GameConfig's debug switch off: players see no debug
// controls. Developers turn it on for one run (`arcblade --debug`); the
// stored asset is not changed.

namespace arcblade {

// Turns the loaded GameConfig's debug switch on; false when no GameConfig
// could be loaded. Call before the scene loads, so the debug controls see it.
bool EnableDebugSwitch();

}  // namespace arcblade

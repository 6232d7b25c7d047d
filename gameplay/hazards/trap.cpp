/*
 * Gives the base call made by overriding traps an empty body to land in.
 */
#include "gameplay/hazards/trap.h"

void Trap::ActivateTrap() {}

/*
 * Supplies the concrete type for Singleton<SoundManager>; all behaviour comes from
 * SoundManagerBase.
 */
#pragma once

#include "feedback/sound/sound_manager_base.h"

namespace QuillfenSDK {

class SoundManager : public SoundManagerBase {};

}  // namespace QuillfenSDK

#pragma once
// The game's sound effects, each a mono buffer ready for mastering.

#include "tools/sounds/synth.h"

namespace effects {

synth::Buffer LaunchWhoosh();
synth::Buffer Shot();
synth::Buffer Shatter();
synth::Buffer FailureSting();
synth::Buffer SwordSwish();
synth::Buffer VictoryFanfare();
synth::Buffer Click();

}  // namespace effects

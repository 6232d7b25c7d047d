#pragma once
// The headless world with null sound and haptics: the ground the feedback
// components stand on.

#include <gtest/gtest.h>

#include "platform/audio/null/null_audio.h"
#include "platform/core/game_object.h"
#include "platform/haptics/haptics.h"
#include "platform/time/time.h"
#include "tests/support/headless_world.h"

namespace feedbacktest {

class FeedbackFixture : public ::testing::Test, public testsupport::HeadlessWorld {
  protected:
    template <typename T>
    T* Make(const char* name = "Object") {
        return engine.GetScene().CreateObject(name)->AddComponent<T>();
    }

    engine::NullAudio audio{engine};
    engine::NullHaptics haptics;
};

}  // namespace feedbacktest

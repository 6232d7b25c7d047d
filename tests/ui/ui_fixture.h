#pragma once
// The headless world with the interface's event system and null haptics:
// the ground the game's interface stands on.

#include <gtest/gtest.h>

#include "framework/game_manager/game_manager_base.h"
#include "platform/core/game_object.h"
#include "platform/haptics/haptics.h"
#include "platform/log/log.h"
#include "platform/ui/ui_event_system.h"
#include "tests/support/headless_world.h"

namespace uitest {

class UiFixture : public ::testing::Test, public testsupport::HeadlessWorld {
  protected:
    engine::GameObject* Object(const char* name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine.GetScene().CreateObject(name);
        if (parent) go->GetTransform().SetParent(&parent->GetTransform(), false);
        return go;
    }

    engine::UiEventSystem events{engine};
    engine::NullHaptics haptics;
};

}  // namespace uitest

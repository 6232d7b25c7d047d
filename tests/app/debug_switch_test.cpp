// The shipped game shows players no debug controls; the developers' switch
// (--debug) brings the entry button back.

#include <gtest/gtest.h>

#include "app/debug_switch.h"
#include "platform/ui/button.h"
#include "tests/scenarios/gameplay/level_play.h"
#include "tests/support/test_support.h"
#include "ui/debug/debug_manager.h"

namespace {

TEST(DebugSwitch, OffAsShippedAndOnWhenAskedFor) {
    // The shipped case runs first, before anything in this test has asked for the switch.
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "--debug" : "as shipped");
        testsupport::TempDir data;
        scenario::LevelPlay play(testsupport::SourceDir() / "resources", data.Path(), 0,
                                 [asked](arcblade::GameSessionOptions&) {
                                     if (asked) {
                                         // A failed ASSERT returns from the lambda only, so the
                                         // checks after the level is set up still run.
                                         ASSERT_TRUE(arcblade::EnableDebugSwitch());
                                     }
                                 });
        ASSERT_TRUE(play.Loaded());
        DebugManager* debug = DebugManager::Instance();
        ASSERT_NE(debug, nullptr);
        ASSERT_NE(debug->m_ShowDebugButton.Get(), nullptr);
        // The button has to exist in both cases; only the active flag of its own object tells them
        // apart.
        EXPECT_EQ(debug->m_ShowDebugButton->GetGameObject().ActiveSelf(), asked);
    }
}

}  // namespace

// The interface test scene (tests/platform/ui/resources) in a whole game
// session, headless: authored canvases lay out, texts measure and a tap
// on the authored button clicks it through the session's event system.

#include <gtest/gtest.h>

#include "app/game_session.h"
#include "framework/config/game_config.h"
#include "framework/config/game_settings.h"
#include "platform/assets/asset_database.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/support/test_support.h"

namespace {

TEST(UiSceneScenario, TheAuthoredButtonClicksAndItsLabelMeasures) {
    engine::AssetDatabase::Global().SetRoot(testsupport::SourceDir() /
                                            "tests/platform/ui/resources");
    QuillfenSDK::GameConfig::ResetInstance();
    QuillfenSDK::GameSettings::ResetInstance();
    arcblade::GameSession::RegisterTypes();
    testsupport::TempDir data;
    arcblade::GameSessionOptions options;
    options.dataFolder = data.Path();
    auto* script = new engine::ScriptedInput();
    options.input.reset(script);
    arcblade::GameSession session(std::move(options));
    ASSERT_TRUE(session.LoadMainScene());
    session.Engine().Frame();

    engine::Scene& scene = session.Engine().GetScene();
    engine::GameObject* play = scene.FindObject("Play Button");
    ASSERT_NE(play, nullptr);
    auto* button = play->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->OnClick().Add([&] { ++clicks; });
    // On the 540x960 screen the button spans x 120..420, y 305..405 (pixels).
    script->MovePointer({200, 330});
    script->Tap();
    session.Engine().Frame();
    EXPECT_EQ(clicks, 1);
    // The picture above it takes no pointer hits; the panel does, and holds no button.
    script->MovePointer({270, 605});
    script->Tap();
    session.Engine().Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(session.Ui().Events().IsPointerOverUi());

    auto* label = scene.FindObject("Label")->GetComponent<engine::Text>();
    EXPECT_GT(label->PreferredWidth(), 100);
    EXPECT_LT(label->PreferredWidth(), 600);
}

}  // namespace

// The menu screen framework: screens filed by class name with the duplicate
// and left-open messages, open and close by key with the open list, the
// errors of a missing registry or key, and the reset visibility.

#include "tests/ui/ui_fixture.h"
#include "ui/menus/menu_manager.h"

using namespace uitest;
using namespace QuillfenSDK;

// Runs the menu manager against two tiny screens whose bare class names are the keys it opens and
// closes them by. The registry holds the screens as key and pointer pairs, the manager looks them
// up there, and it keeps its own list of opened object names. Being active and being listed are
// separate states, and the tests check both. This screen counts its enable and disable calls, so a
// real change of state can be told from a repeated request.
class Screen_Alpha : public MenuScreenBase {
  public:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    int enables = 0, disables = 0;
};
class Screen_Beta : public MenuScreenBase {};

namespace {

class MenusTest : public UiFixture {
  protected:
    // Registry > alpha, beta (inactive); the manager points at the registry.
    void Build(bool alphaActive = false, bool duplicate = false) {
        engine::GameObject* root = Object("Screens");
        // The root is switched on only after the screens and the registry are in place, so the
        // registry is enabled with the whole set beneath it.
        root->SetActive(false);
        alphaObject = Object("Alpha", root);
        alphaObject->SetActive(alphaActive);
        alpha = alphaObject->AddComponent<Screen_Alpha>();
        engine::GameObject* b = Object("Beta", root);
        b->SetActive(false);
        beta = b->AddComponent<Screen_Beta>();
        beta->HideOnReset = false;
        // The extra screen has the same class but another object name, so it clashes on the key
        // alone.
        if (duplicate) {
            engine::GameObject* d = Object("Alpha Again", root);
            d->SetActive(false);
            d->AddComponent<Screen_Alpha>();
        }
        refs = root->AddComponent<MenuScreensRefs>();
        root->SetActive(true);
        manager = Object("Menu")->AddComponent<MenuManager>();
        // The manager uses this reference when it is called, which is why a test can clear it
        // later and get the missing registry errors.
        manager->MenuScreensRefs = refs;
    }
    engine::GameObject* alphaObject = nullptr;
    Screen_Alpha* alpha = nullptr;
    Screen_Beta* beta = nullptr;
    MenuScreensRefs* refs = nullptr;
    MenuManager* manager = nullptr;
};

TEST_F(MenusTest, ScreensAreFiledByClassNameAndDuplicatesAndOpenOnesReported) {
    // The capture has to exist before Build, because the messages are logged while the screens are
    // being registered.
    engine::LogCapture log;
    Build(true, true);
    // Three screens give two entries: the first Screen_Alpha keeps the key and the later one is
    // reported and left out.
    ASSERT_EQ(refs->MenuScreenList.size(), 2u);
    EXPECT_EQ(refs->MenuScreenList[0].first, "Screen_Alpha");
    EXPECT_EQ(refs->MenuScreenList[1].first, "Screen_Beta");
    EXPECT_EQ(refs->Find("Screen_Alpha"), alpha);
    EXPECT_TRUE(log.Contains(
        "Menu Screen already in the game. Please remove duplicates. Menu Name - 'Alpha Again' "
        "(Screen_Alpha)"));
    EXPECT_TRUE(log.Contains("Alpha Screen is Opened. Is this correct?"));
}

TEST_F(MenusTest, OpenAndCloseByKeyKeepTheOpenListOfObjectNames) {
    Build();
    manager->OpenMenuScreen("Screen_Alpha");
    manager->OpenMenuScreen("Screen_Alpha");  // again: no second enable, a second entry
    EXPECT_TRUE(alphaObject->ActiveSelf());
    EXPECT_EQ(alpha->enables, 1);
    // The list holds object names such as "Alpha", while the calls take class names such as
    // "Screen_Alpha".
    EXPECT_EQ(manager->OpenedScreens, (std::vector<std::string>{"Alpha", "Alpha"}));
    EXPECT_TRUE(manager->IsScreenOpened("Screen_Alpha"));
    // Each close takes one entry off the list. After two opens, the first close already hides the
    // object but leaves one "Alpha" listed, and the second removes it.
    manager->CloseMenuScreen("Screen_Alpha");
    EXPECT_FALSE(alphaObject->ActiveSelf());
    EXPECT_EQ(manager->OpenedScreens, (std::vector<std::string>{"Alpha"}));
    manager->CloseMenuScreen("Screen_Alpha");  // already closed: no disable handler
    EXPECT_EQ(alpha->disables, 1);
    EXPECT_TRUE(manager->OpenedScreens.empty());

    manager->CloseAll();  // every screen's close runs, nothing was open
    EXPECT_TRUE(manager->OpenedScreens.empty());
    EXPECT_EQ(alpha->disables, 1);
}

TEST_F(MenusTest, AMissingKeyOrRegistryGivesItsErrorsAndChangesNothing) {
    Build();
    {
        // This capture ends with its block, so the one below starts with no messages from the
        // unknown key.
        engine::LogCapture log;
        manager->OpenMenuScreen("Screen_Nowhere");
        manager->CloseMenuScreen("Screen_Nowhere");
        EXPECT_EQ(log.Texts(engine::LogLevel::Error),
                  (std::vector<std::string>{"Can't open Screen_Nowhere Menu. Null Ref.",
                                            "Can't close Screen_Nowhere Menu. Null Ref."}));
    }
    manager->MenuScreensRefs = nullptr;
    engine::LogCapture log;
    manager->OpenMenuScreen("Screen_Alpha");
    // Adds no error of its own: both expected messages come from the open before it, first for the
    // registry and then for the key.
    manager->CloseAll();
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"MenuScreensRefs Null Ref.",
                                        "Can't open Screen_Alpha Menu. Null Ref."}));
    EXPECT_FALSE(alphaObject->ActiveSelf());
}

TEST_F(MenusTest, EveryLevelResetPutsScreensToTheirResetVisibility) {
    Build(true);
    // Alpha is already active from Build; opening it by key puts it on the list, so the reset has
    // an entry to clear.
    manager->OpenMenuScreen("Screen_Alpha");
    GameManagerBase::OnLevelReset.Raise();
    EXPECT_FALSE(alphaObject->ActiveSelf());
    EXPECT_TRUE(beta->GetGameObject().ActiveSelf()) << "HideOnReset off: shown";
    // The answer does not follow the active state: the reset made Beta active without listing it.
    EXPECT_FALSE(manager->IsScreenOpened("Screen_Beta")) << "shown, not opened";
    EXPECT_TRUE(manager->OpenedScreens.empty());
}

}  // namespace

#pragma once
// MenuScreensRefs: the registry of the menu screens below it, filed by the
// short name of each screen's class ("Screen_Welcome"), found once when it
// is created.

#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace QuillfenSDK {

class MenuScreenBase;

class MenuScreensRefs : public engine::Component {
  public:
    std::vector<engine::Ref<MenuScreenBase>> ScreensList;
    engine::Ref<MenuScreenBase> m_Screen;
    // Insertion order; entries are never removed.
    std::vector<std::pair<std::string, engine::Ref<MenuScreenBase>>> MenuScreenList;
    std::vector<engine::Ref<MenuScreenBase>> m_DummyMenues;

    void OnCreate() override;
    void AddScreen(const std::string& i_Name, MenuScreenBase* i_MenuScreenBase);
    MenuScreenBase* Find(const std::string& key) const;

    // Authoring operations.
    void reloadScreensList();
    void HideAllScreens();

  private:
    void FindScreens();
};

}  // namespace QuillfenSDK

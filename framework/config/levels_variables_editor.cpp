/*
 * Chooses the level template and the colour scheme from one number, the stored level, which comes
 * through a reader function shared by the whole program. SetStoredLevelReader has to run first, as
 * the level reads as 0 before that. The number is wrapped separately to each list, so their
 * lengths may differ: level 7 with 5 templates and 3 schemes gives template 2 and scheme 1.
 */
#include "framework/config/levels_variables_editor.h"

#include "platform/log/log.h"

namespace QuillfenSDK {

namespace {

// The local static is built on the first call, so a reader can be set even during another file's
// static initialisation.
std::function<int()>& StoredLevelReader() {
    static std::function<int()> reader;
    return reader;
}

// A remainder in [0, n), also for negative levels: a plain % would give a
// negative index there and read outside the list.
int Wrap(int level, size_t n) {
    // n must not be 0, as the remainder would be undefined; callers return early on an empty list.
    // With n = 3, level -1 gives r = -1 and then 2.
    int count = static_cast<int>(n);
    int r = level % count;
    return r < 0 ? r + count : r;
}

}  // namespace

int LevelsVariablesEditorBase::StoredLevel() {
    auto& reader = StoredLevelReader();
    return reader ? reader() : 0;
}

void LevelsVariablesEditorBase::SetStoredLevelReader(std::function<int()> reader) {
    StoredLevelReader() = std::move(reader);
}

int LevelsVariablesEditorBase::CurrentLevelIndex() const {
    if (Levels.empty()) return 0;
    return Wrap(StoredLevel(), Levels.size());
}

const engine::TemplateAsset* LevelsVariablesEditorBase::CurrentLevel() const {
    if (Levels.empty()) return nullptr;
    return Levels[static_cast<size_t>(CurrentLevelIndex())].Get();
}

const engine::TemplateAsset* LevelsVariablesEditor::CurrentLevel() const {
    // Has to come before the base call, whose wrap would turn level -1 with 5 templates into index
    // 4, an ordinary level.
    if (StoredLevel() < 0) return TutorialLevel.Get();
    return LevelsVariablesEditorBase::CurrentLevel();
}

void LevelsVariablesEditor::UpdateColorScheme() const {
    if (m_ColorSchemes.empty()) {
        engine::Log::Error(
            "GameConfig: the level list has no colour schemes; colours stay as they are");
        return;
    }
    m_ColorSchemes[static_cast<size_t>(Wrap(StoredLevel(), m_ColorSchemes.size()))]
        .ApplyColorTheme();
}

}  // namespace QuillfenSDK

#pragma once
// The level list record of GameConfig: which template the stored level
// plays, and its colour scheme.
//
// The stored current level comes from the storage manager, read through
// SetStoredLevelReader so that this record does not depend on storage.

#include <functional>
#include <vector>

#include "framework/config/color_schemes.h"
#include "platform/assets/asset_ref.h"
#include "platform/assets/template_asset.h"

namespace QuillfenSDK {

struct LevelsVariablesEditorBase {
    virtual ~LevelsVariablesEditorBase() = default;

    std::vector<engine::AssetRef<engine::TemplateAsset>> Levels;

    // The stored level modulo the number of templates, so the list starts
    // again past its end while the level number keeps counting. 0 for an
    // empty list.
    virtual int CurrentLevelIndex() const;
    // The template at CurrentLevelIndex, or null when the list is empty.
    virtual const engine::TemplateAsset* CurrentLevel() const;

    // The stored current level (the storage manager connects it; 0 until then).
    static int StoredLevel();
    static void SetStoredLevelReader(std::function<int()> reader);
};

struct LevelsVariablesEditor : LevelsVariablesEditorBase {
    engine::AssetRef<engine::TemplateAsset> TutorialLevel;
    QuillfenSDK::MaterialRefrences MaterialRefrences;
    std::vector<ColorSchemes> m_ColorSchemes;

    // The tutorial template while the stored level is negative, otherwise the
    // base's choice.
    const engine::TemplateAsset* CurrentLevel() const override;
    // Applies the scheme at the stored level modulo the number of schemes.
    void UpdateColorScheme() const;

    static void Fields(engine::FieldTable<LevelsVariablesEditor>& t) {
        t.Field("Levels", &LevelsVariablesEditor::Levels)
            .Field("TutorialLevel", &LevelsVariablesEditor::TutorialLevel)
            .Field("MaterialRefrences", &LevelsVariablesEditor::MaterialRefrences)
            .Field("m_ColorSchemes", &LevelsVariablesEditor::m_ColorSchemes);
    }
};

}  // namespace QuillfenSDK

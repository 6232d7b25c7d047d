/*
 * Holds the level reward and one EnemySettings for each of four enemy kinds, and picks among them
 * by enemy type. A caller passes an eEnemyType to GetEnemySettings and gets a reference into this
 * record, so nothing is copied and a value changed at run time shows at the next read. The
 * reference must not outlive the record.
 */
#pragma once
// The gameplay record of GameConfig: the money reward and the enemy tuning.

#include "framework/config/config_enums.h"
#include "platform/assets/field_table.h"

namespace QuillfenSDK {

// The four kinds start from these same defaults, so a knife enemy differs from a rifle enemy only
// once their records are given different values.
struct EnemySettings {
    float RotationSpeed = 5;
    float Speed = 5;
    float AttackCooldown = 2;
    // Both ranges start at 6, and nothing here keeps AttackRange within DetectionRange when they
    // are changed.
    float DetectionRange = 6;
    float AttackRange = 6;
    // Stays None until set, even in the pistol record: the enemy type does not choose the weapon
    // here.
    eWeapon RightWeapon = eWeapon::None;
    eWeapon LeftWeapon = eWeapon::None;

    static void Fields(engine::FieldTable<EnemySettings>& t) {
        t.Field("RotationSpeed", &EnemySettings::RotationSpeed)
            .Field("Speed", &EnemySettings::Speed)
            .Field("AttackCooldown", &EnemySettings::AttackCooldown)
            .Field("DetectionRange", &EnemySettings::DetectionRange)
            .Field("AttackRange", &EnemySettings::AttackRange)
            .Field("RightWeapon", &EnemySettings::RightWeapon)
            .Field("LeftWeapon", &EnemySettings::LeftWeapon);
    }
};

struct GamePlayVariablesEditorBase {
    int LevelCompleteMoneyReward = 90;
};

struct GamePlayVariablesEditor : GamePlayVariablesEditorBase {
    EnemySettings EnemyPistolSettings;
    EnemySettings EnemyKnifeSettings;
    EnemySettings EnemyRifleSettings;
    EnemySettings EnemySwordAndShieldSettings;

    // Rifle, knife and sword-and-shield have their own; every other type
    // (pistol, tutorial) uses the pistol settings.
    const EnemySettings& GetEnemySettings(eEnemyType i_EnemyType) const {
        switch (i_EnemyType) {
            case eEnemyType::Rifle:
                return EnemyRifleSettings;
            case eEnemyType::Knife:
                return EnemyKnifeSettings;
            case eEnemyType::SwordAndShield:
                return EnemySwordAndShieldSettings;
            // Also catches an integer outside the enumeration, such as 9, so a reference is
            // returned for any value.
            default:
                return EnemyPistolSettings;
        }
    }

    static void Fields(engine::FieldTable<GamePlayVariablesEditor>& t) {
        t.Field("LevelCompleteMoneyReward", &GamePlayVariablesEditor::LevelCompleteMoneyReward)
            .Field("EnemyPistolSettings", &GamePlayVariablesEditor::EnemyPistolSettings)
            .Field("EnemyKnifeSettings", &GamePlayVariablesEditor::EnemyKnifeSettings)
            .Field("EnemyRifleSettings", &GamePlayVariablesEditor::EnemyRifleSettings)
            .Field("EnemySwordAndShieldSettings",
                   &GamePlayVariablesEditor::EnemySwordAndShieldSettings);
    }
};

}  // namespace QuillfenSDK

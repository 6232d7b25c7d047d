/*
 * Groups the camera's authored values into small records that nest inside CameraVariablesEditor.
 * Records that are read from data each list their members in a static Fields function, and an
 * outer record registers an inner one as a single field. Framings are looked up by game state
 * through CameraPositionsData, which returns null for a state without one.
 */
#pragma once
// The camera records of GameConfig: follow and look-at rates, zoom range,
// and the framing (placement and transition) for each game state.

#include "framework/config/config_enums.h"
#include "framework/config/e_game_state.h"
#include "framework/extensions/serialized_dictionary.h"
#include "platform/assets/field_table.h"
#include "platform/math/math.h"

namespace QuillfenSDK {

struct CameraMouvementsData {
    float MouvementSpeed = 5;
    engine::Vector3 MouvementSpeedVectorMultiply{1, 1, 1};
    // Looking at the target and rotating with it are separate switches, both off by default; their
    // speeds keep a value of 10 even so.
    bool DoLookAt = false;
    engine::Vector3 LookAtOffset{0, 0, 0};
    bool DoRotateWithTarget = false;
    float LookAtSpeed = 10;
    float RotateWithTargetSpeed = 10;

    static void Fields(engine::FieldTable<CameraMouvementsData>& t) {
        t.Field("MouvementSpeed", &CameraMouvementsData::MouvementSpeed)
            .Field("MouvementSpeedVectorMultiply",
                   &CameraMouvementsData::MouvementSpeedVectorMultiply)
            .Field("DoLookAt", &CameraMouvementsData::DoLookAt)
            .Field("LookAtOffset", &CameraMouvementsData::LookAtOffset)
            .Field("DoRotateWithTarget", &CameraMouvementsData::DoRotateWithTarget)
            .Field("LookAtSpeed", &CameraMouvementsData::LookAtSpeed)
            .Field("RotateWithTargetSpeed", &CameraMouvementsData::RotateWithTargetSpeed);
    }
};

struct CameraZoomData {
    float ZoomSpeedIn = 2;
    float ZoomSpeedOut = 5;
    // Both limits are negative, so the default MinZoom is numerically the greater: -6.6 against
    // -10. Code that clamps between them must order them by value, not by name.
    float MinZoom = -6.6f;
    float MaxZoom = -10;

    static void Fields(engine::FieldTable<CameraZoomData>& t) {
        t.Field("ZoomSpeedIn", &CameraZoomData::ZoomSpeedIn)
            .Field("ZoomSpeedOut", &CameraZoomData::ZoomSpeedOut)
            .Field("MinZoom", &CameraZoomData::MinZoom)
            .Field("MaxZoom", &CameraZoomData::MaxZoom);
    }
};

struct CameraPosition {
    engine::Vector3 Rotation{0, 0, 0};  // Euler degrees of the rotator
    engine::Vector3 Position{0, 0, 0};  // local position of the hand

    static void Fields(engine::FieldTable<CameraPosition>& t) {
        t.Field("Rotation", &CameraPosition::Rotation).Field("Position", &CameraPosition::Position);
    }
};

struct CameraTransition {
    float Delay = 0.3f;
    float Durration = 0.5f;
    int EaseType = EaseSelector::OutSine;

    static void Fields(engine::FieldTable<CameraTransition>& t) {
        t.Field("Delay", &CameraTransition::Delay)
            .Field("Durration", &CameraTransition::Durration)
            .Field("EaseType", &CameraTransition::EaseType);
    }
};

struct CameraStateBase {
    // The type is qualified because the member has the same name; unqualified, the name would
    // change its meaning inside the class. The next member is spelled differently from its type
    // and needs no qualification.
    QuillfenSDK::CameraPosition CameraPosition;
    CameraTransition CameraTransation;
};

}  // namespace QuillfenSDK

// Declared outside the namespace, so the base is named in full; the code below still finds it by
// unqualified lookup. It adds no data, only the table for the two inherited members.
struct CameraState : QuillfenSDK::CameraStateBase {
    static void Fields(engine::FieldTable<CameraState>& t) {
        // The member belongs to the base, so this expression has the type of a pointer to a member
        // of CameraStateBase, which converts to one of CameraState.
        t.Field("CameraPosition", &CameraState::CameraPosition)
            .Field("CameraTransation", &CameraState::CameraTransation);
    }
};

namespace QuillfenSDK {

class DictionaryCameraPosition : public SerializedDictionary<eGameState, CameraState> {};

struct CameraPositionsData {
    DictionaryCameraPosition CameraPositions;

    // The framing stored for a state, or null when the state has none.
    const CameraState* GetCameraPosition(eGameState i_GameState) const {
        return CameraPositions.Find(i_GameState);
    }

    static void Fields(engine::FieldTable<CameraPositionsData>& t) {
        t.Field("CameraPositions", &CameraPositionsData::CameraPositions);
    }
};

struct CameraVariablesEditorBase {};

struct CameraVariablesEditor : CameraVariablesEditorBase {
    CameraMouvementsData CameraMouvements;
    CameraZoomData ZoomData;
    CameraPositionsData CameraPositions;

    static void Fields(engine::FieldTable<CameraVariablesEditor>& t) {
        t.Field("CameraMouvements", &CameraVariablesEditor::CameraMouvements)
            .Field("ZoomData", &CameraVariablesEditor::ZoomData)
            .Field("CameraPositions", &CameraVariablesEditor::CameraPositions);
    }
};

}  // namespace QuillfenSDK

/*
 * Makes CameraBehaviour known to the component registry, tying each authored field's name to the
 * member it fills.
 */
#include "camera/camera_components.h"

#include "camera/camera_behaviour.h"
#include "platform/assets/component_registry.h"
#include "platform/render/camera.h"

void RegisterCameraComponents(engine::ComponentRegistry& r) {
    using Base = QuillfenSDK::CameraBehaviourBase;
    // The registered names are plain strings, so renaming a member does not change them. Run-time
    // state such as CameraInPosition and the shake values is left out. Inherited members are named
    // through the class that declares them.
    r.Add<CameraBehaviour>()
        .Field("DontDestroyLoad", &Singleton<CameraBehaviour>::DontDestroyLoad)
        .Field("m_IsSingletonLogsEnabled", &Singleton<CameraBehaviour>::m_IsSingletonLogsEnabled)
        .Field("IsShakeAllowed", &Base::IsShakeAllowed)
        .Field("UpdateMethod", &Base::UpdateMethod)
        .Field("m_Camera", &Base::m_Camera)
        .Field("RotatorTransform", &Base::RotatorTransform)
        .Field("HandTransform", &Base::HandTransform)
        .Field("ZoomTransform", &Base::ZoomTransform)
        .Field("Offset", &Base::Offset)
        .Field("m_OffsetPurcentage", &CameraBehaviour::m_OffsetPurcentage)
        .Field("m_FitFighters", &CameraBehaviour::m_FitFighters)
        .Field("m_FitMargins", &CameraBehaviour::m_FitMargins)
        .Field("m_FitReferenceWidth", &CameraBehaviour::m_FitReferenceWidth)
        .Field("m_FitBodyHeight", &CameraBehaviour::m_FitBodyHeight);
}

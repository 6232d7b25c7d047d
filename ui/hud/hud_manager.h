#pragma once

#include "platform/core/ref.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "ui/hud/hud_manager_base.h"

namespace QuillfenSDK {

class HUDManager : public HUDManagerBase {
  public:
    // Authored for layout tools; no code reads them.
    engine::Ref<engine::Camera> UICamera;
    engine::Ref<engine::RectTransform> FreeToUseRect;

    std::string LevelString() const override { return HUDManagerBase::LevelString(); }
};

}  // namespace QuillfenSDK

#pragma once
// BWEffect: on a camera, blends the finished picture towards greyscale while
// game time runs slow, by 1 - time scale, at most 0.5. At full speed the
// camera's effect pass is switched off, so it costs nothing.

#include <memory>
#include <string>

#include "platform/assets/material.h"
#include "platform/core/component.h"

class BWEffect : public engine::Component {
  public:
    float intensity = 0;
    std::shared_ptr<engine::Material> material;  // made at every enabling
    std::string m_Shader = "greyscale";

    // The greyscale shader's blend, by the name the shader reads it under.
    static constexpr const char* kBlendProperty = "_Amount";

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
};

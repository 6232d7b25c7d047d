#pragma once
// Continuous motions: spinners about world or own axes, and a texture
// scroller that moves one material's texture offset per frame.

#include <string>

#include "platform/assets/asset_ref.h"
#include "platform/assets/material.h"
#include "platform/core/component.h"
#include "platform/math/math.h"

namespace QuillfenSDK {

// World Euler angles turn by axis x speed degrees per second of game time.
class SimpleRotator : public engine::Component {
  public:
    engine::Vector3 m_Axis{0, 0, 0};
    float m_Speed = 0;
    void OnUpdate() override;
};

// Moves the texture offset of a (shared) material; the offset applied each
// frame is the one stored the frame before.
class UVPannerPerformance : public engine::Component {
  public:
    engine::AssetRef<engine::Material> Material;
    std::string TextureName;  // materials here carry one texture; the name is kept for data
    float AnimationSpeed = 0;
    engine::Vector2 AnimationDir{0, 0};
    engine::Vector2 m_TextureOffset{0, 0};
    void OnUpdate() override;
};

}  // namespace QuillfenSDK

// Turns about its own axes by RotationVector x Speed per real second, so it
// keeps spinning through slow motion.
class SimpleRotatorV2 : public engine::Component {
  public:
    float Speed = 0;
    engine::Vector3 RotationVector{0, 0, 0};
    void OnUpdate() override;
};

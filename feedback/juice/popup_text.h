#pragma once
// PopupText: a pooled floating text in the world (a world-space canvas with
// a text, and optionally a sprite). It rises to its end point, staying
// upright, then goes back to its pool.

#include <string_view>

#include "framework/pool/e_pool_type.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {
class SpriteRenderer;
class Text;
}  // namespace engine

namespace QuillfenSDK {

class PopupText : public engine::Component {
  public:
    ePoolType m_PoolType = ePoolType::PopupText;
    engine::Ref<engine::Text> m_TextMesh;
    bool m_HasImage = false;
    engine::Ref<engine::SpriteRenderer> m_Image;

    void StartAnimation(const engine::Vector3& i_StartPosition,
                        const engine::Vector3& i_EndPosition, std::string_view i_Text,
                        const engine::Color& i_Color, float i_Durration);
    void Requeue();
    void OnUpdate() override;
    void OnDisable() override;
};

}  // namespace QuillfenSDK

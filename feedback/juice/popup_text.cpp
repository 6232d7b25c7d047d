/*
 * Runs one trip of a pooled text: StartAnimation sets the look and starts the move, and its
 * completion calls Requeue. The tween is filed under this component's key, which lets OnDisable
 * find and stop it.
 */
#include "feedback/juice/popup_text.h"

#include "framework/pool/pool_manager.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/text.h"

namespace QuillfenSDK {

void PopupText::StartAnimation(const engine::Vector3& i_StartPosition,
                               const engine::Vector3& i_EndPosition, std::string_view i_Text,
                               const engine::Color& i_Color, float i_Durration) {
    if (engine::Text* text = m_TextMesh.Get()) {
        text->SetText(i_Text);
        text->SetColor(i_Color);
    }
    // The sprite takes the text's colour, but only when the flag is set and the reference
    // resolves.
    if (m_HasImage)
        if (engine::SpriteRenderer* image = m_Image.Get()) image->SetColor(i_Color);
    GetTransform().SetPosition(i_StartPosition);
    // The callback holds a Ref, not a bare this, so a popup that no longer exists is not requeued.
    engine::Ref<PopupText> self(this);
    engine::TweenManager::Current()
        .Move(GetTransform(), i_EndPosition, i_Durration)
        .SetEase(engine::Ease::OutQuad)
        .SetId(engine::TweenKey::Of(*this))
        .OnComplete([self] {
            if (PopupText* p = self.Get()) p->Requeue();
        });
}

// m_PoolType must match the pool the object was dequeued from; JuiceManager picks a pool by its
// own argument and does not set this field.
void PopupText::Requeue() {
    PoolManager::Instance()->Queue(m_PoolType, &GetGameObject());
}

void PopupText::OnUpdate() {
    // Upright in the world whatever it hangs from.
    GetTransform().SetRotation(engine::Quaternion(1, 0, 0, 0));
}

void PopupText::OnDisable() {
    // Back in the pool (also at a level reset): the rise stops where it stands.
    if (engine::TweenManager* tweens = engine::TweenManager::CurrentOrNull())
        tweens->KillId(engine::TweenKey::Of(*this), false);
}

}  // namespace QuillfenSDK

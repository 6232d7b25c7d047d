/*
 * Implements three independent behaviours: a sprite fade driven by a tween on the alpha channel,
 * removal or switching off of an object, and a per-frame turn towards the camera. The fade
 * restarts with each enabling, while the removal is scheduled once, at start.
 */
#include "feedback/tweens/utility_components.h"

#include "camera/camera_behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_manager.h"

void FadeSprite::OnEnable() {
    engine::SpriteRenderer* sprite = m_Sprite.Get();
    if (!sprite) return;
    engine::Color c = sprite->GetColor();
    c.a = 255;
    sprite->SetColor(c);
    engine::TweenManager& tweens = engine::TweenManager::Current();
    tweens.KillTarget(*sprite, false);
    // The callbacks hold references and test them on each call, since the sprite or this component
    // may be gone while the tween still runs.
    engine::Ref<engine::SpriteRenderer> target = m_Sprite;
    engine::Ref<FadeSprite> self(this);
    tweens
        .To([target] { return target ? target.Get()->GetColor().a : 0.0f; },
            [target](float a) {
                if (engine::SpriteRenderer* s = target.Get()) {
                    engine::Color col = s->GetColor();
                    col.a = a;
                    s->SetColor(col);
                }
            },
            0.0f, m_FadingTime)
        .SetTarget(engine::TweenKey::Of(*sprite))
        .OnComplete([self] {
            if (FadeSprite* f = self.Get()) f->GetGameObject().SetActive(false);
        });
}

namespace QuillfenSDK::Extentions {

void Destroyer::OnStart() {
    // The default of -1 schedules nothing, and neither does 0; the object then stays until an
    // event calls one of the methods below.
    if (m_Delay > 0) Invoke([this] { DestroyGO(); }, m_Delay);
}

void Destroyer::DestroyGO() {
    GetScene().Destroy(&GetGameObject());
}

void Destroyer::DisableGO() {
    GetGameObject().SetActive(false);
}

void LookToCamera::OnLateUpdate() {
    if (CameraBehaviour::IsInstanceNull()) return;
    engine::Camera* camera = CameraBehaviour::Instance()->MainCamera();
    if (!camera) return;
    engine::Vector3 c = camera->GetTransform().Position();
    engine::Vector3 p = GetTransform().Position();
    // Dropping y keeps the turn level: a camera at (3, 8, 4) seen from the origin gives (0.6, 0,
    // 0.8).
    engine::Vector3 dir =
        engine::math::Normalized(engine::Vector3{c.x, 0, c.z} - engine::Vector3{p.x, 0, p.z});
    // A zero direction gives no heading to look along, so the current rotation is kept.
    if (dir != engine::Vector3(0)) GetTransform().SetRotation(engine::math::LookRotation(dir));
}

}  // namespace QuillfenSDK::Extentions

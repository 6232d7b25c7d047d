/*
 * Moves a bullet by writing its transform every frame and ends its flight by deactivating its
 * object. The fields keep the last shot's values until Setup overwrites them, so it has to run for
 * each new shot.
 */
#include "gameplay/weapons/bullet.h"

#include "gameplay/common/game_enums.h"
#include "gameplay/common/kill_plane.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/time/time.h"

void Bullet::Setup(const engine::Vector3& i_Direction, float i_Speed,
                   engine::GameObject* i_Shooter) {
    direction = i_Direction;
    speed = i_Speed;
    Shooter = i_Shooter;
}

void Bullet::OnUpdate() {
    engine::Transform& t = GetTransform();
    // At speed 16, a frame of 0.02 s moves it 0.32 units.
    t.SetPosition(t.Position() + direction * speed * engine::Time::DeltaTime());
    // Shot down past every floor: nothing below for it to meet.
    if (t.Position().y <= kKillPlaneHeight) GetGameObject().SetActive(false);
}

void Bullet::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& go = other.GetGameObject();
    if (go.CompareTag(TagName(eTags::Wall)) || go.CompareTag(TagName(eTags::Jump)))
        GetGameObject().SetActive(false);
}

#pragma once
// Bullet: a pooled projectile flying in a straight line at constant speed in
// game time, remembering who fired it. It stops (goes inactive) at walls,
// jump volumes and the kill plane; the pool takes it back at the next level
// reset. What it does to what it meets is up to the hero, bombs and windows.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "platform/physics/contact_listener.h"

namespace engine {
class GameObject;
}

class Bullet : public engine::Component, public engine::ContactListener {
  public:
    // A unit vector in every use.
    engine::Vector3 direction{0, 0, 1};
    // World units per second of game time.
    float speed = 0;
    // The hero's object or an enemy's object.
    engine::Ref<engine::GameObject> Shooter;

    // Arms a bullet just taken from the pool (which placed and activated it).
    void Setup(const engine::Vector3& i_Direction, float i_Speed, engine::GameObject* i_Shooter);

    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

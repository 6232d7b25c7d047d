#pragma once
// BareBulletCopy: what a PhysicsWorld holds in Bullet at one moment, copied
// into a Bullet world of its own with nothing of the engine around it: the
// same shapes, poses, masses, velocities, flags, gravity and the same pair
// rules, written the way a program using Bullet alone would write them.
// The physics benchmark steps it beside the engine's world to show what the
// engine adds to a step (the transform sync, write-back and contact reports).

#include <memory>

namespace engine {

class PhysicsWorld;

class BareBulletCopy {
  public:
    explicit BareBulletCopy(const PhysicsWorld& world);
    ~BareBulletCopy();
    BareBulletCopy(const BareBulletCopy&) = delete;
    BareBulletCopy& operator=(const BareBulletCopy&) = delete;

    // Kinematic bodies are moved by the game; they take the poses they have
    // in the engine's world now (not part of a step's cost).
    void FollowKinematics();
    // One step as the engine's world takes it, then a walk over the contact
    // manifolds counting touching points, as a program that reacts to
    // contacts does. Returns the touching points.
    int Step(float seconds);
    size_t ObjectCount() const;

  private:
    struct Parts;
    std::unique_ptr<Parts> m;
};

}  // namespace engine

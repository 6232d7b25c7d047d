/*
 * Gives each test an engine with a physics world, and short ways to place objects, shapes and
 * bodies in it. A test makes an object in the engine's scene, hangs colliders and perhaps a body
 * on it, and then advances the world by hand; simulated time passes only through those steps. A
 * recorder added to an object turns the contact reports it receives into strings, which the test
 * compares once the steps are done.
 */
#pragma once
// A world with an engine and helpers to build small scenes for the physics tests.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/loop/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/contact_listener.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace physics_test {

using namespace engine;

// Writes down every report it hears, as "collision enter Ground" and so on.
class Recorder : public Component, public ContactListener {
  public:
    std::vector<std::string> calls;
    // The points of the latest collision report of whatever kind, an exit included; trigger
    // reports leave them alone.
    std::vector<ContactPoint> lastContacts;

    void OnCollisionEnter(const Collision& c) override { Note("collision enter", c); }
    void OnCollisionStay(const Collision& c) override { Note("collision stay", c); }
    void OnCollisionExit(const Collision& c) override { Note("collision exit", c); }
    void OnTriggerEnter(Collider& o) override { calls.push_back("trigger enter " + o.Name()); }
    void OnTriggerStay(Collider& o) override { calls.push_back("trigger stay " + o.Name()); }
    void OnTriggerExit(Collider& o) override { calls.push_back("trigger exit " + o.Name()); }

    // Compares the whole string, so the object's name must be given too, as in "trigger enter
    // Shot".
    int Count(const std::string& call) const {
        int n = 0;
        for (auto& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }
    // The calls other than stays, in order.
    std::vector<std::string> Changes() const {
        // A stay is recognised by the word between two spaces, so object names must not contain "
        // stay " themselves.
        std::vector<std::string> out;
        for (auto& c : calls)
            if (c.find(" stay ") == std::string::npos) out.push_back(c);
        return out;
    }

  private:
    void Note(const std::string& what, const Collision& c) {
        calls.push_back(what + " " + c.gameObject->Name());
        lastContacts.assign(c.contacts.begin(), c.contacts.end());
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    Engine engine;
    // Built from the engine, so it must stay declared after it; it is also destroyed first.
    PhysicsWorld world{engine};

    Scene& GetScene() { return engine.GetScene(); }

    GameObject* Object(const std::string& name, const Vector3& position) {
        GameObject* go = GetScene().CreateObject(name);
        go->GetTransform().SetPosition(position);
        return go;
    }
    // The size is the full extent: a depth of 1 at z = 5 puts the front face at 4.5.
    BoxCollider* Box(GameObject* go, const Vector3& size, bool trigger = false) {
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        if (trigger) box->SetIsTrigger(true);
        return box;
    }
    SphereCollider* Ball(GameObject* go, float radius, bool trigger = false) {
        auto* s = go->AddComponent<SphereCollider>();
        s->SetRadius(radius);
        if (trigger) s->SetIsTrigger(true);
        return s;
    }
    Rigidbody* Body(GameObject* go, bool kinematic = false, bool gravity = true) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetIsKinematic(kinematic);
        rb->SetUseGravity(gravity);
        return rb;
    }
    // A static floor whose top is at y = 0.
    GameObject* Ground() {
        // The centre at -0.5 plus half the height of 1 gives the top at 0; the floor reaches 10
        // units each way in X and Z.
        GameObject* g = Object("Ground", {0, -0.5f, 0});
        Box(g, {20, 1, 20});
        return g;
    }
    // Steps the world directly, not through the engine's loop. With the default step, 50 steps are
    // one second.
    void Steps(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            world.Step(dt);
    }
};

}  // namespace physics_test

/*
 * Builds small scenes of colliders and bodies, advances them in fixed steps and collects the
 * contact messages as lines of text. A step makes the engine call the Probe components, which
 * append to one shared trace, and Take hands that trace over and empties it. The trace and the
 * Physics2D settings are static state shared between tests, so the constructor sets them up and
 * the destructor resets the engine. A test attaches its probes before the step whose messages it
 * wants, then calls Take.
 */
#pragma once
// A code-built physics scene: no gravity, the engine's default query settings, one physics step per
// frame, and a probe script that records the contact messages it hears.
#include "tests/support/TestWorld.h"

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/ProjectSettings.h"
#include "engine/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <functional>
#include <string>

namespace gloamwick::testing {

// Records "<object>.<message>:<other object>" for every contact message.
class Probe : public engine::MonoBehaviour {
  public:
    // Optional: an empty function is skipped. It lets a test act in the middle of a message, for
    // instance by destroying an object or throwing.
    std::function<void(Probe&, const std::string& message, engine::Collider2D* other)> react;
    // Written only by a collision enter that has contacts, so it keeps its value through stays and
    // exits.
    engine::Vector2 lastNormal;

    void OnTriggerEnter2D(engine::Collider2D* other) override { Note("TriggerEnter", other); }
    void OnTriggerStay2D(engine::Collider2D* other) override { Note("TriggerStay", other); }
    void OnTriggerExit2D(engine::Collider2D* other) override { Note("TriggerExit", other); }
    void OnCollisionEnter2D(engine::Collision2D* c) override {
        // An enter without contact points leaves the old normal, since front() on an empty list is
        // undefined.
        if (!c->contacts().empty()) lastNormal = c->contacts().front().normal();
        Note("CollisionEnter", c->collider());
    }
    void OnCollisionStay2D(engine::Collision2D* c) override { Note("CollisionStay", c->collider()); }
    void OnCollisionExit2D(engine::Collision2D* c) override { Note("CollisionExit", c->collider()); }

  private:
    void Note(const std::string& message, engine::Collider2D* other) {
        // The line is stored before react runs, so it survives a handler that throws or destroys
        // this object. The other collider is dereferenced here and must not be null.
        Trace().push_back(name() + "." + message + ":" + other->name());
        if (react) react(*this, message, other);
    }
};

class PhysicsTest : public TestWorld {
  protected:
    PhysicsTest() {
        engine::Physics2D::SetGravity(engine::Vector2(0.0f, 0.0f));
        engine::Physics2D::SetQueriesHitTriggers(true);
        engine::Physics2D::SetQueriesStartInColliders(true);
        Trace().clear();
    }
    ~PhysicsTest() override {
        // The engine is reset first and gravity set last, so the value below is the one left
        // behind for later tests.
        engine::Engine::Reset();
        engine::ProjectSettings::Reset();
        engine::Physics2D::SetGravity(engine::Vector2(0.0f, -9.81f));
    }

    // Frame length in seconds: a speed of 10 moves a body 0.2 per step.
    static constexpr double kFixed = 0.02;
    // Exactly one physics step per frame.
    void FixedStep(int steps = 1) { Step(steps, kFixed); }

    engine::GameObject* At(const std::string& name, engine::Vector2 at, int layer = 0,
                           engine::Transform* parent = nullptr) {
        engine::GameObject* go = Make(name, parent);
        go->SetLayer(layer);
        // Set after the parent is given, and as a world position, so the point means the same with
        // or without a parent.
        go->transform()->SetPosition(engine::Vector3(at.x, at.y, 0.0f));
        return go;
    }
    engine::BoxCollider2D* Box(const std::string& name, engine::Vector2 at, engine::Vector2 size,
                               int layer = 0, bool trigger = false) {
        auto* box = At(name, at, layer)->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    engine::CircleCollider2D* Circle(const std::string& name, engine::Vector2 at, float radius, int layer = 0,
                                     bool trigger = false) {
        auto* circle = At(name, at, layer)->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(radius);
        circle->SetIsTrigger(trigger);
        return circle;
    }
    // Takes any component and adds the body to the object that owns it, so a collider can be
    // passed straight from Box or Circle.
    static engine::Rigidbody2D* Body(engine::Component* on, engine::RigidbodyType2D type) {
        auto* body = on->gameObject()->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(type);
        return body;
    }
    static std::vector<std::string> Take() {
        std::vector<std::string> lines;
        // Swapping with an empty vector clears the trace without copying, so each Take returns
        // only the lines since the last one.
        lines.swap(Trace());
        return lines;
    }
};

} // namespace gloamwick::testing

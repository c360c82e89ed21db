/*
 * Connects a component's settings and motion to a Box2D body that exists for it only while it is
 * in the simulation. Enabling adds the body and pushes the stored fields into it; disabling copies
 * the velocities back and removes it. In between, setters update the fields and the live body, and
 * getters prefer the body, falling back to the fields or the transform. Angles are degrees on the
 * component and radians in Box2D. Position and rotation are also shared with the transform, so
 * those paths sync the world before touching the body.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/internal/Box2DTypes.h"
#include "engine/physics2d/internal/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

GLOAMWICK_CLASS(Rigidbody2D, Component) {}

namespace {
using detail::FromB2;
using detail::ToB2;

// Values that would poison the simulation (NaN, infinity) are refused where they come in.
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The body while it is in the simulation, else nullptr.
b2Body* BodyOf(const Rigidbody2D& rigidbody) {
    const detail::BodyState* state = rigidbody.physicsState();
    // A negative index marks a state that is outside the simulation, whatever its body pointer
    // holds.
    return state != nullptr && state->index >= 0 ? state->body : nullptr;
}

// Brings the world up to date first, so that a transform moved just now is where the body is read.
b2Body* SyncedBodyOf(const Rigidbody2D& rigidbody) {
    b2Body* body = BodyOf(rigidbody);
    if (body != nullptr)
        if (detail::PhysicsWorld* world = detail::PhysicsWorld::IfAlive()) world->Sync();
    // Looked up again after the sync instead of reusing the pointer read before it.
    return BodyOf(rigidbody);
}
} // namespace

Rigidbody2D::Rigidbody2D() : state_(std::make_unique<detail::BodyState>()) {}

Rigidbody2D::~Rigidbody2D() {
    // A body already taken out has a negative index and needs no removal; the world itself may
    // also be gone by now.
    if (state_->index >= 0)
        if (detail::PhysicsWorld* world = detail::PhysicsWorld::IfAlive()) world->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
    detail::PhysicsWorld* world = detail::PhysicsWorld::Get();
    if (world == nullptr) return;
    world->AddBody(*this);
    // Must come before the velocities are set: in Box2D, changing the fixed rotation flag zeroes
    // the angular velocity, and switching to a static body zeroes both.
    Apply();
    if (b2Body* body = BodyOf(*this)) {
        body->SetLinearVelocity(ToB2(velocity_));
        body->SetAngularVelocity(angularVelocity_ * Mathf::Deg2Rad);
    }
}

void Rigidbody2D::OnDisable() {
    // The velocities must be saved before RemoveBody, because afterwards BodyOf gives null and the
    // getters fall back to these fields. The next OnEnable starts the body with them.
    if (b2Body* body = BodyOf(*this)) {
        velocity_ = FromB2(body->GetLinearVelocity());
        angularVelocity_ = body->GetAngularVelocity() * Mathf::Rad2Deg;
    }
    if (detail::PhysicsWorld* world = detail::PhysicsWorld::IfAlive()) world->RemoveBody(*this);
}

void Rigidbody2D::VisitFields(FieldVisitor& visitor) {
    Component::VisitFields(visitor);
    visitor.Field("bodyType", bodyType_);
    visitor.Field("simulated", simulated_);
    visitor.Field("mass", mass_);
    visitor.Field("drag", drag_);
    visitor.Field("angularDrag", angularDrag_);
    visitor.Field("gravityScale", gravityScale_);
    visitor.Field("constraints", constraints_);
    // The fields may have been written: the body takes them as they now are.
    Apply();
}

void Rigidbody2D::Apply() {
    b2Body* body = BodyOf(*this);
    if (body == nullptr) return;
    if (body->GetType() != ToB2(bodyType_)) body->SetType(ToB2(bodyType_));
    if (body->IsEnabled() != simulated_) body->SetEnabled(simulated_);
    // The argument order matters for NaN: 0 < NaN is false, so std::max returns its first
    // argument, 0. Negative damping becomes 0 as well.
    body->SetLinearDamping(std::max(0.0f, drag_));
    body->SetAngularDamping(std::max(0.0f, angularDrag_));
    body->SetGravityScale(std::isfinite(gravityScale_) ? gravityScale_ : 0.0f);
    if (body->IsFixedRotation() != freezeRotation()) body->SetFixedRotation(freezeRotation());
    // Mass goes last, since Box2D recomputes it from the fixtures whenever the type or the fixed
    // rotation flag changes, which would overwrite a mass applied earlier.
    if (detail::PhysicsWorld* world = detail::PhysicsWorld::IfAlive()) world->ApplyMass(*state_);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    Apply();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    Apply();
}

Vector2 Rigidbody2D::velocity() const {
    // The simulation changes the body's velocity without writing velocity_, so the field may be
    // out of date while a body exists.
    if (const b2Body* body = BodyOf(*this)) return FromB2(body->GetLinearVelocity());
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (!Finite(velocity)) return;
    velocity_ = velocity;
    if (b2Body* body = BodyOf(*this)) body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    if (const b2Body* body = BodyOf(*this)) return body->GetAngularVelocity() * Mathf::Rad2Deg;
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    angularVelocity_ = degreesPerSecond;
    if (b2Body* body = BodyOf(*this)) body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
    if (const b2Body* body = SyncedBodyOf(*this)) return FromB2(body->GetPosition());
    const Vector3 p = transform()->position();
    return Vector2(p.x, p.y);
}

float Rigidbody2D::rotation() const {
    if (const b2Body* body = SyncedBodyOf(*this)) return body->GetAngle() * Mathf::Rad2Deg;
    return transform()->eulerAngles().z;
}

void Rigidbody2D::SetPosition(Vector2 position) {
    if (!Finite(position)) return;
    Transform* t = transform();
    // Syncing before the transform is written brings in any earlier transform change, so the angle
    // kept below is the current one.
    b2Body* body = SyncedBodyOf(*this);
    detail::PhysicsWorld* world = detail::PhysicsWorld::IfAlive();
    // Only x and y come from the caller; z keeps its value, as the simulation is flat.
    t->SetPosition(Vector3(position.x, position.y, t->position().z));
    if (body == nullptr || world == nullptr) return;
    body->SetTransform(ToB2(position), body->GetAngle());
    // Taken after the write, so that the snapshot matches the transform just set and the body
    // placed with it.
    state_->snapshot = detail::TransformSnapshot::Of(*t);
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    Transform* t = transform();
    b2Body* body = SyncedBodyOf(*this);
    detail::PhysicsWorld* world = detail::PhysicsWorld::IfAlive();
    const Vector3 euler = t->eulerAngles();
    // Only the z angle is replaced. The transform takes degrees and the body radians, so 90
    // becomes about 1.571 below.
    t->SetEulerAngles(Vector3(euler.x, euler.y, degrees));
    if (body == nullptr || world == nullptr) return;
    body->SetTransform(body->GetPosition(), degrees * Mathf::Deg2Rad);
    state_->snapshot = detail::TransformSnapshot::Of(*t);
}

void Rigidbody2D::MovePosition(Vector2 position) {
    if (BodyOf(*this) == nullptr || !Finite(position)) return;
    // Only records a target; neither the body nor the transform moves here. A second call before
    // the target is used replaces the first, and without a body the request is dropped.
    state_->moveQueued = true;
    state_->moveTarget = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (BodyOf(*this) == nullptr || !std::isfinite(degrees)) return;
    state_->rotateQueued = true;
    // The target is stored in radians, unlike the argument: 180 degrees is kept as about 3.142.
    state_->rotateTarget = degrees * Mathf::Deg2Rad;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* body = BodyOf(*this);
    if (body == nullptr || body->GetType() != b2_dynamicBody || !Finite(force)) return;
    // An impulse changes the velocity at once, by impulse / mass: (6, 0) on a mass of 2 adds 3 to
    // the x velocity. A force is accumulated and acts over the next step. Passing true wakes a
    // sleeping body, which would otherwise ignore the push.
    if (mode == ForceMode2D::Impulse)
        body->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = std::max(0.0f, drag);
    if (b2Body* body = BodyOf(*this)) body->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (b2Body* body = BodyOf(*this)) body->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (b2Body* body = BodyOf(*this)) body->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float mass) {
    if (!std::isfinite(mass)) return;
    // Keeps the mass above zero: 0 or a negative value is stored as 0.0001.
    mass_ = std::max(mass, 1e-4f);
    Apply();
}

void Rigidbody2D::SetConstraints(int constraints) {
    // Bits outside FreezeAll are dropped before storing. Apply then passes the rotation freeze on
    // to the body.
    constraints_ = constraints & FreezeAll;
    Apply();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    // Sets or clears just the rotation bits and leaves the other constraints as they were.
    SetConstraints(freeze ? (constraints_ | FreezeRotation) : (constraints_ & ~FreezeRotation));
}

} // namespace engine

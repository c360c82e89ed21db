/*
 * Connects a collider component to the shared physics world. Enabling adds it, disabling or
 * destroying it removes it, and changes to its fields are reported so that the world can update
 * its fixtures. The ColliderState created with the collider holds its index, its fixtures and the
 * body it is attached to. Geometric queries first sync the world, then read those fixtures,
 * whereas the touching test reads the recorded contacts directly.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/internal/Box2DTypes.h"
#include "engine/physics2d/internal/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

GLOAMWICK_CLASS(Collider2D, Behaviour) {}

namespace {
// The world brought up to date, when the collider is in it.
detail::PhysicsWorld* SyncedWorld(const Collider2D& collider) {
    // A negative index marks a collider that is out of the world, so there is nothing to sync for
    // it.
    if (collider.physicsState()->index < 0) return nullptr;
    detail::PhysicsWorld* world = detail::PhysicsWorld::IfAlive();
    if (world != nullptr) world->Sync();
    return world;
}
} // namespace

Collider2D::Collider2D() : state_(std::make_unique<detail::ColliderState>()) {
    // The back pointer lets queries that find a state return its collider.
    state_->owner = this;
}

Collider2D::~Collider2D() {
    // A collider that is not in the world, or that outlives it, has nothing to take out.
    if (state_->index >= 0)
        if (detail::PhysicsWorld* world = detail::PhysicsWorld::IfAlive())
            world->RemoveCollider(*this, false);
}

void Collider2D::OnEnable() {
    if (detail::PhysicsWorld* world = detail::PhysicsWorld::Get()) world->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (detail::PhysicsWorld* world = detail::PhysicsWorld::IfAlive()) world->RemoveCollider(*this, true);
}

void Collider2D::VisitFields(FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("isTrigger", isTrigger_);
    visitor.Field("offset", offset_);
    // The fields may have been written: the world takes them as they now are.
    if (detail::PhysicsWorld* world = detail::PhysicsWorld::IfAlive()) {
        // Both are reported without comparing old and new values, since the visitor does not say
        // which fields it wrote.
        world->TriggerChanged(*this);
        world->ShapeChanged(*this);
    }
}

void Collider2D::SetOffset(Vector2 offset) {
    // Non-finite offsets are dropped before they can reach the shapes.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    // Setting the same value again costs the world no update.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (detail::PhysicsWorld* world = detail::PhysicsWorld::IfAlive()) world->TriggerChanged(*this);
}

void Collider2D::ShapeChanged() {
    if (detail::PhysicsWorld* world = detail::PhysicsWorld::IfAlive()) world->ShapeChanged(*this);
}

Bounds Collider2D::bounds() const {
    if (SyncedWorld(*this) == nullptr || state_->fixtures.empty()) return Bounds();
    // The inverted infinite box makes the first point set both corners, with no special case for
    // it.
    b2Vec2 lower(INFINITY, INFINITY), upper(-INFINITY, -INFINITY);
    auto take = [&](const b2Vec2& p, float radius) {
        lower = b2Min(lower, p - b2Vec2(radius, radius));
        upper = b2Max(upper, p + b2Vec2(radius, radius));
    };
    // Points are taken to world space one by one, so the box fits the rotated shape: a unit square
    // turned 45 degrees gives sides of about 1.41.
    for (const b2Fixture* fixture : state_->fixtures) {
        const b2Body* body = fixture->GetBody();
        const b2Shape* shape = fixture->GetShape();
        switch (shape->GetType()) {
        case b2Shape::e_circle: {
            const auto* circle = static_cast<const b2CircleShape*>(shape);
            // Rotation cannot change a circle's extent, so its centre and radius are enough.
            take(body->GetWorldPoint(circle->m_p), circle->m_radius);
            break;
        }
        case b2Shape::e_polygon: {
            // Passing radius 0 leaves out the thin skin Box2D keeps around polygons.
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            for (int i = 0; i < polygon->m_count; ++i)
                take(body->GetWorldPoint(polygon->m_vertices[i]), 0.0f);
            break;
        }
        case b2Shape::e_edge: {
            const auto* edge = static_cast<const b2EdgeShape*>(shape);
            take(body->GetWorldPoint(edge->m_vertex1), 0.0f);
            take(body->GetWorldPoint(edge->m_vertex2), 0.0f);
            break;
        }
        default:
            break;
        }
    }
    // The simulation is flat, so the box takes its depth from the transform and has no thickness
    // in z.
    const float z = transform()->position().z;
    Bounds box;
    box.SetMinMax(Vector3(lower.x, lower.y, z), Vector3(upper.x, upper.y, z));
    return box;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (SyncedWorld(*this) == nullptr || !std::isfinite(point.x) || !std::isfinite(point.y)) return false;
    // A collider may own several fixtures; lying in one of them is enough.
    for (const b2Fixture* fixture : state_->fixtures)
        if (fixture->TestPoint(detail::ToB2(point))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    if (other == nullptr || other == this) return false;
    detail::PhysicsWorld* world = detail::PhysicsWorld::IfAlive();
    // There is no sync here: the answer comes from the contact record, not from current positions.
    return world != nullptr && world->contacts().IsTouching(*this, *other);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // After the sync the attachment is current; a null one means the collider has no body.
    if (SyncedWorld(*this) != nullptr) return state_->attached != nullptr ? state_->attached->owner : nullptr;
    // Out of the world: the body it would join.
    return gameObject() != nullptr ? gameObject()->GetComponentInParent<Rigidbody2D>(true) : nullptr;
}

} // namespace engine

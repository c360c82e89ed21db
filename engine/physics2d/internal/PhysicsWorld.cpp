/*
 * Keeps a Box2D simulation in step with the engine's transforms, colliders and rigid bodies.
 * Components join and leave at once, but attaching colliders, building fixtures and working out
 * masses are flagged and left to Sync. Step runs Sync, advances the simulation, writes the poses
 * back to the transforms and reports touching pairs to contacts_, whose messages go out in a later
 * frame phase. Transform snapshots separate moves made by game code from those the simulation
 * wrote itself. One shared world is made on first use by Get and hooked into the engine's frame
 * phases.
 */
#include "engine/physics2d/internal/PhysicsWorld.h"

#include "engine/physics2d/internal/Box2DTypes.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <type_traits>

namespace engine::detail {

namespace {

// Set when the program exits: components that go after the world must leave it alone.
constinit bool exiting = false;

// The flag is set before the world goes, so code reached during its destruction already gets null
// from Get and IfAlive.
struct Holder {
    std::unique_ptr<PhysicsWorld> world;
    ~Holder() {
        exiting = true;
        world.reset();
    }
};

Holder& TheHolder() {
    // A function-local static is built on first call, so components made during static
    // initialisation in other files can use it.
    static Holder holder;
    return holder;
}

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// The engine's default material.
constexpr float kFriction = 0.4f;

struct Pose {
    Vector2 position;
    float angle = 0.0f; // radians
};

// A transform as a 2D body sees it: where it is in the plane and where its x axis points.
Pose PoseOf(const Transform& transform) {
    // Depth is dropped. A quarter turn about z sends the x axis to (0, 1), and atan2(1, 0) gives
    // pi / 2.
    const Vector3 p = transform.position();
    const Vector3 right = transform.rotation() * Vector3(1.0f, 0.0f, 0.0f);
    return {Vector2(p.x, p.y), std::atan2(right.y, right.x)};
}

// The map from a collider's local plane to the frame of the body that carries it.
Affine2 FrameOf(const Transform& transform, const Pose& carrier) {
    // Mapping the origin and both unit axes picks up scale and skew from the parents as well.
    // Turning by the negative carrier angle then removes the carrier's rotation: with a carrier at
    // (3, 0) turned by 90 degrees, a collider at (3, 2) lands at (2, 0) in its frame.
    const Vector3 origin = transform.TransformPoint(Vector3(0.0f, 0.0f, 0.0f));
    const Vector3 ex = transform.TransformPoint(Vector3(1.0f, 0.0f, 0.0f)) - origin;
    const Vector3 ey = transform.TransformPoint(Vector3(0.0f, 1.0f, 0.0f)) - origin;
    const float c = std::cos(-carrier.angle), s = std::sin(-carrier.angle);
    auto turn = [&](float x, float y) { return Vector2(c * x - s * y, s * x + c * y); };
    const Vector2 cx = turn(ex.x, ex.y), cy = turn(ey.x, ey.y);
    const Vector2 t = turn(origin.x - carrier.position.x, origin.y - carrier.position.y);
    Affine2 frame;
    // The columns are the images of the axes: a and c come from x, b and d from y.
    frame.a = cx.x;
    frame.b = cy.x;
    frame.c = cx.y;
    frame.d = cy.y;
    frame.t = t;
    return frame;
}

float WrappedDifference(float a, float b) {
    // Gives the shortest turn, between -pi and pi. A body's angle keeps growing as it spins while
    // PoseOf's stays within one turn, so 370 and 10 degrees must count as equal.
    return std::remainder(a - b, 2.0f * b2_pi);
}

template <class F> class QueryAdapter : public b2QueryCallback {
  public:
    explicit QueryAdapter(F f) : f_(std::move(f)) {}
    // The callable's result goes straight to Box2D, where true means go on with the query.
    bool ReportFixture(b2Fixture* fixture) override { return f_(fixture); }

  private:
    F f_;
};

} // namespace

// ---- snapshots -----------------------------------------------------------------------------------

TransformSnapshot TransformSnapshot::Of(const Transform& transform) {
    return {transform.position(), transform.rotation(), transform.lossyScale(), true};
}

bool TransformSnapshot::Same(const TransformSnapshot& o) const {
    // Compared exactly, so that the smallest move by game code is noticed. An invalid snapshot
    // equals nothing, not even another invalid one.
    return valid && o.valid && position.x == o.position.x && position.y == o.position.y &&
           position.z == o.position.z && rotation.x == o.rotation.x && rotation.y == o.rotation.y &&
           rotation.z == o.rotation.z && rotation.w == o.rotation.w && scale.x == o.scale.x &&
           scale.y == o.scale.y && scale.z == o.scale.z;
}

// ---- the world -----------------------------------------------------------------------------------

struct PhysicsWorld::Filter : b2ContactFilter {
    // Replaces Box2D's own category and mask test with the engine's layer rules. Fixtures without
    // a collider state collide with nothing.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const ColliderState* sa = StateOf(a);
        const ColliderState* sb = StateOf(b);
        return sa != nullptr && sb != nullptr && LayersCollide(*sa, *sb);
    }
};

// The simulation keeps a bare pointer to the filter, so the filter has to exist first and outlive
// it; Reset uses the same one again.
PhysicsWorld::PhysicsWorld() : filter_(std::make_unique<Filter>()) {
    CreateSimulation();
}

// The simulation goes with its bodies; components still holding states only forget them.
void PhysicsWorld::ForgetStates() {
    for (ColliderState* c : colliders_) {
        c->fixtures.clear();
        c->ownBody = nullptr;
        c->attached = nullptr;
        // A negative index marks a state as outside the world, so a component removed later
        // returns early instead of freeing bodies that went with the simulation.
        c->index = -1;
        c->transform = nullptr;
    }
    for (BodyState* b : bodies_) {
        b->body = nullptr;
        b->colliders.clear();
        b->index = -1;
        b->transform = nullptr;
    }
}

PhysicsWorld::~PhysicsWorld() {
    // The states belong to the components and may outlive the world, so their pointers into the
    // simulation are cleared before it is destroyed.
    ForgetStates();
}

void PhysicsWorld::CreateSimulation() {
    world_ = std::make_unique<b2World>(ToB2(gravity_));
    world_->SetContactFilter(filter_.get());
    // Bodies never sleep: contacts and their stay messages stay current, and a rebuilt shape is seen
    // at once. A level has a handful of moving bodies, so this costs little.
    world_->SetAllowSleeping(false);
}

PhysicsWorld* PhysicsWorld::Get() {
    if (exiting) return nullptr;
    Holder& holder = TheHolder();
    if (!holder.world) {
        holder.world = std::make_unique<PhysicsWorld>();
        // Registered once, together with the world. The hooks go through IfAlive and so cannot
        // create a world themselves.
        Engine::AddHook(FramePhase::PhysicsStep, [] {
            if (PhysicsWorld* w = IfAlive()) w->Step(Time::fixedDeltaTime());
        });
        Engine::AddHook(FramePhase::PhysicsMessages, [] {
            if (PhysicsWorld* w = IfAlive()) w->DeliverMessages();
        });
        Engine::AddHook(FramePhase::Reset, [] {
            if (PhysicsWorld* w = IfAlive()) w->Reset();
        });
    }
    return holder.world.get();
}

PhysicsWorld* PhysicsWorld::IfAlive() {
    // Unlike Get, this does not create the world, so callers have to accept null.
    if (exiting) return nullptr;
    return TheHolder().world.get();
}

ColliderState* PhysicsWorld::StateOf(const b2Fixture* fixture) {
    // Reads back the address that Rebuild stored in the fixture's user data.
    return reinterpret_cast<ColliderState*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

bool PhysicsWorld::LayersCollide(const ColliderState& a, const ColliderState& b) {
    return ProjectSettings::LayersCollide(a.layer, b.layer);
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    // Remembered here too, because Reset builds a new simulation that starts from this value.
    gravity_ = gravity;
    world_->SetGravity(ToB2(gravity));
}

void PhysicsWorld::Reset() {
    // Contacts go without exit messages. ForgetStates has to come before the lists are emptied,
    // since it walks them to reach the states.
    contacts_.Clear();
    ForgetStates();
    colliders_.clear();
    colliderObjects_.clear();
    colliderLayers_.clear();
    bodies_.clear();
    carried_.clear();
    Transform::ClearChangedWatched();
    // A fresh simulation, so that a new world behaves the same whatever ran before it.
    world_.reset();
    CreateSimulation();
    structureDirty_ = true;
    refilterAll_ = false;
}

// ---- membership ----------------------------------------------------------------------------------

template <class State> void PhysicsWorld::Forget(const Transform* transform, State* state) {
    const auto found = carried_.find(transform);
    if (found == carried_.end()) return;
    Carried& carried = found->second;
    if constexpr (std::is_same_v<State, BodyState>)
        std::erase(carried.bodies, state);
    else
        std::erase(carried.colliders, state);
    // An empty entry is removed so that the map does not keep the address of a transform that may
    // be destroyed.
    if (carried.bodies.empty() && carried.colliders.empty()) carried_.erase(found);
}

void PhysicsWorld::AddBody(Rigidbody2D& rigidbody) {
    BodyState& state = *rigidbody.physicsState();
    // A non-negative index means the body is already in the world, which makes a repeated call
    // harmless.
    if (state.index >= 0) return;
    state.owner = &rigidbody;
    state.index = static_cast<int>(bodies_.size());
    bodies_.push_back(&state);
    Transform& transform = *rigidbody.transform();
    state.transform = &transform;
    carried_[&transform].bodies.push_back(&state);
    // The ancestors are watched as well, because moving a parent moves this body.
    transform.WatchWithAncestors();
    const Pose pose = PoseOf(transform);
    b2BodyDef def;
    def.type = ToB2(rigidbody.bodyType());
    def.position = ToB2(pose.position);
    def.angle = pose.angle;
    def.allowSleep = false;
    state.body = world_->CreateBody(&def);
    // Matches the pose just given to the body, so the next Sync does not mistake it for a move by
    // game code.
    state.snapshot = TransformSnapshot::Of(transform);
    state.massDirty = true;
    state.moveQueued = state.rotateQueued = false;
    // Colliders at or below the body now belong to it.
    for (Collider2D* collider : rigidbody.gameObject()->GetComponentsInChildren<Collider2D>(true)) {
        // Colliders not in the world yet are skipped; AddCollider flags them when they join.
        ColliderState* c = collider->physicsState();
        if (c != nullptr && c->index >= 0) c->needsAttach = true;
    }
    structureDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rigidbody) {
    BodyState& state = *rigidbody.physicsState();
    if (state.index < 0) return;
    // Fixtures go before the body: Box2D frees a body's fixtures along with it, which would leave
    // the colliders holding dangling pointers. The next Sync finds the colliders a new carrier.
    for (ColliderState* c : state.colliders) {
        DestroyFixtures(*c);
        c->attached = nullptr;
        c->needsAttach = true;
        c->needsRebuild = true;
    }
    state.colliders.clear();
    if (state.body != nullptr) world_->DestroyBody(state.body);
    state.body = nullptr;
    // The last body fills the gap, so removal takes constant time but changes the order: taking
    // slot 0 of three moves slot 2 there. If the removed body is itself the last, the index
    // written here is replaced by -1 below, so that assignment has to come afterwards.
    BodyState* last = bodies_.back();
    bodies_[state.index] = last;
    last->index = state.index;
    bodies_.pop_back();
    state.index = -1;
    // Needs the transform as its key, so the pointer is cleared after it.
    Forget(state.transform, &state);
    state.transform = nullptr;
    structureDirty_ = true;
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    ColliderState& state = *collider.physicsState();
    if (state.index >= 0) return;
    state.owner = &collider;
    state.object = collider.gameObject();
    state.index = static_cast<int>(colliders_.size());
    colliders_.push_back(&state);
    // Three arrays run in parallel under the same index; objects and layers are copied out so that
    // SyncLayers can compare them without going through each state.
    colliderObjects_.push_back(state.object);
    colliderLayers_.push_back(state.object->layer());
    state.transform = collider.transform();
    carried_[state.transform].colliders.push_back(&state);
    state.transform->WatchWithAncestors();
    state.needsAttach = true;
    state.needsRebuild = true;
    state.snapshot.valid = false;
    structureDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider2D& collider, bool sendExits) {
    ColliderState& state = *collider.physicsState();
    if (state.index < 0) return;
    // Runs while the body is still alive and `attached` still set, since it needs both to free the
    // fixtures and flag the mass.
    DestroyFixtures(state);
    if (state.ownBody != nullptr) {
        world_->DestroyBody(state.ownBody);
        state.ownBody = nullptr;
    }
    if (state.attached != nullptr) {
        std::erase(state.attached->colliders, &state);
        state.attached->massDirty = true;
        state.attached = nullptr;
    }
    ColliderState* last = colliders_.back();
    colliders_[state.index] = last;
    // The parallel arrays must make the same swap, or SyncLayers would give one collider the layer
    // of another.
    colliderObjects_[state.index] = colliderObjects_.back();
    colliderLayers_[state.index] = colliderLayers_.back();
    last->index = state.index;
    colliders_.pop_back();
    colliderObjects_.pop_back();
    colliderLayers_.pop_back();
    state.index = -1;
    Forget(state.transform, &state);
    state.transform = nullptr;
    state.needsAttach = true;
    state.needsRebuild = true;
    structureDirty_ = true;
    // Last: the exit messages may run game code, which finds the world already without this collider.
    contacts_.RemoveCollider(collider, sendExits);
}

void PhysicsWorld::ShapeChanged(Collider2D& collider) {
    ColliderState& state = *collider.physicsState();
    if (state.index < 0) return;
    // Only marks the collider, so several changes between two syncs cost a single rebuild.
    state.needsRebuild = true;
    structureDirty_ = true;
}

void PhysicsWorld::TriggerChanged(Collider2D& collider) {
    // The sensor flag can be switched on live fixtures, so no rebuild is needed.
    for (b2Fixture* fixture : collider.physicsState()->fixtures)
        fixture->SetSensor(collider.isTrigger());
}

void PhysicsWorld::DestroyFixtures(ColliderState& collider) {
    for (b2Fixture* fixture : collider.fixtures)
        fixture->GetBody()->DestroyFixture(fixture);
    // Asked before the list is cleared: losing shapes changes how the body's mass is spread.
    if (!collider.fixtures.empty() && collider.attached != nullptr) collider.attached->massDirty = true;
    collider.fixtures.clear();
}

void PhysicsWorld::ApplyMass(BodyState& body) {
    body.massDirty = false;
    // Mass matters to dynamic bodies alone, so the others just have their flag cleared.
    if (body.body == nullptr || body.body->GetType() != b2_dynamicBody) return;
    // The shapes share the body's mass by area; the body keeps its centre of mass and turns as they say.
    body.body->ResetMassData();
    b2MassData data;
    body.body->GetMassData(&data);
    // Keeps the mass above zero, as Box2D needs a positive mass for a dynamic body.
    const float mass = std::max(body.owner->mass(), 1e-4f);
    // Shapes have density 1, so data.mass is their total area here, triggers included. Rotational
    // inertia grows in proportion to mass: an area of 2 and a wanted mass of 6 triple it.
    if (data.mass > 0.0f && !body.colliders.empty()) data.I *= mass / data.mass;
    data.mass = mass;
    body.body->SetMassData(&data);
}

// ---- keeping up with the transforms ----------------------------------------------------------

void PhysicsWorld::Attach(ColliderState& collider) {
    GameObject* own = collider.owner->gameObject();
    BodyState* found = nullptr;
    collider.ancestors.clear();
    // Climbs to the root even after a body is found, because AncestorsChanged compares the whole
    // chain.
    for (GameObject* g = own; g != nullptr; g = g->parentObject()) {
        if (g != own) collider.ancestors.push_back(g->GetInstanceID());
        if (found != nullptr) continue;
        if (auto* rigidbody = g->GetComponent<Rigidbody2D>()) {
            BodyState* state = rigidbody->physicsState();
            // The nearest body that is in the world wins. One that is out of it is passed over and
            // the search goes on upwards.
            if (state != nullptr && state->index >= 0) found = state;
        }
    }
    collider.needsAttach = false;
    collider.transform->WatchWithAncestors(); // the hierarchy above may be new
    // With the same carrier the fixtures can stay, even if the objects in between have changed.
    if (found == collider.attached) return;
    // Comes before `attached` is replaced, so that the old body is the one whose mass is flagged.
    DestroyFixtures(collider);
    if (collider.attached != nullptr) {
        std::erase(collider.attached->colliders, &collider);
        collider.attached->massDirty = true;
    }
    collider.attached = found;
    if (found != nullptr) {
        found->colliders.push_back(&collider);
        found->massDirty = true;
        // A static body of its own serves a collider only while no rigid body carries it.
        if (collider.ownBody != nullptr) {
            world_->DestroyBody(collider.ownBody);
            collider.ownBody = nullptr;
        }
    }
    collider.needsRebuild = true;
}

bool PhysicsWorld::AncestorsChanged(const ColliderState& collider) const {
    // Compares from the nearest parent up. If {7, 3} was recorded and the chain is now {7}, the
    // loop ends with i = 1 against a size of 2, which the last line catches.
    std::size_t i = 0;
    for (GameObject* g = collider.owner->gameObject()->parentObject(); g != nullptr;
         g = g->parentObject(), ++i)
        if (i >= collider.ancestors.size() || collider.ancestors[i] != g->GetInstanceID()) return true;
    return i != collider.ancestors.size();
}

void PhysicsWorld::Rebuild(ColliderState& collider) {
    DestroyFixtures(collider);
    const Transform& transform = *collider.owner->transform();
    b2Body* carrier = nullptr;
    Pose carrierPose;
    if (collider.attached != nullptr) {
        carrier = collider.attached->body;
        // Taken from the carrier's transform, not its body. Sync puts moved bodies in place before
        // it gets to the colliders, so the two agree.
        carrierPose = PoseOf(*collider.attached->owner->transform());
    } else {
        carrierPose = PoseOf(transform);
        if (collider.ownBody == nullptr) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(carrierPose.position);
            def.angle = carrierPose.angle;
            collider.ownBody = world_->CreateBody(&def);
        } else {
            // The body is reused at its new pose instead of being made again.
            collider.ownBody->SetTransform(ToB2(carrierPose.position), carrierPose.angle);
        }
        carrier = collider.ownBody;
    }
    // Kept so that Follow can tell whether the collider has shifted against its carrier.
    collider.frame = FrameOf(transform, carrierPose);
    collider.layer = collider.object->layer();
    collider.snapshot = TransformSnapshot::Of(transform);
    collider.needsRebuild = false;

    // The sink is given the frame because fixtures need their geometry in the carrier's space.
    ShapeSink sink(collider.frame);
    collider.owner->BuildShapes(sink);
    for (const ShapeGeometry& geometry : sink.shapes()) {
        // One of these is filled per geometry. They can live on the stack because CreateFixture
        // copies the shape.
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        b2FixtureDef def;
        switch (geometry.kind) {
        case ShapeGeometry::Kind::Circle:
            circle.m_p = ToB2(geometry.points[0]);
            circle.m_radius = geometry.radius;
            def.shape = &circle;
            break;
        case ShapeGeometry::Kind::Polygon: {
            b2Vec2 points[b2_maxPolygonVertices];
            // Capped at the size of the array, so corners beyond the limit are not read.
            const int count =
                static_cast<int>(std::min<std::size_t>(geometry.points.size(), b2_maxPolygonVertices));
            for (int i = 0; i < count; ++i)
                points[i] = ToB2(geometry.points[i]);
            polygon.Set(points, count);
            def.shape = &polygon;
            break;
        }
        case ShapeGeometry::Kind::Edge:
            // A two-sided edge stops bodies coming from either side.
            edge.SetTwoSided(ToB2(geometry.points[0]), ToB2(geometry.points[1]));
            def.shape = &edge;
            break;
        }
        // With density 1 a shape's mass equals its area, which ApplyMass then scales to the mass
        // the body asks for.
        def.density = 1.0f;
        def.friction = kFriction;
        def.restitution = 0.0f;
        def.isSensor = collider.owner->isTrigger();
        // StateOf casts this back, so the state must stay at the same address for as long as the
        // fixture exists.
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
        collider.fixtures.push_back(carrier->CreateFixture(&def));
    }
    if (collider.attached != nullptr) collider.attached->massDirty = true;
}

void PhysicsWorld::Follow(ColliderState& collider) {
    const Transform& transform = *collider.owner->transform();
    const TransformSnapshot now = TransformSnapshot::Of(transform);
    if (now.Same(collider.snapshot)) return;
    collider.snapshot = now;
    Pose carrierPose;
    if (collider.attached != nullptr) {
        carrierPose = PoseOf(*collider.attached->owner->transform());
    } else {
        carrierPose = PoseOf(transform);
        if (collider.ownBody != nullptr) {
            // SetTransform also updates the collision tree, so it is skipped when the pose is
            // already right.
            const b2Vec2 at = collider.ownBody->GetPosition();
            if (at.x != carrierPose.position.x || at.y != carrierPose.position.y ||
                collider.ownBody->GetAngle() != carrierPose.angle)
                collider.ownBody->SetTransform(ToB2(carrierPose.position), carrierPose.angle);
        }
    }
    // Moving a collider with its carrier keeps its shapes; scaling, turning or moving it against the
    // carrier rebuilds them.
    if (!FrameOf(transform, carrierPose).NearlyEquals(collider.frame)) Rebuild(collider);
}

void PhysicsWorld::SyncBodyPose(BodyState& body) {
    const Transform& transform = *body.owner->transform();
    const TransformSnapshot now = TransformSnapshot::Of(transform);
    // WriteBack takes a new snapshot after moving a transform, so a pose written by the simulation
    // compares equal here and is not applied again as a teleport.
    if (now.Same(body.snapshot)) return;
    body.snapshot = now;
    // Game code moved the transform: the body is put there (a teleport, velocity kept).
    const Pose pose = PoseOf(transform);
    body.body->SetTransform(ToB2(pose.position), pose.angle);
}

void PhysicsWorld::VisitChanged(Transform& transform) {
    // Walks down from a changed transform and gathers the bodies and colliders it moves. The
    // visited marks keep an entry from being listed twice when a parent and its child both appear
    // among the changed transforms.
    const auto found = carried_.find(&transform);
    if (found != carried_.end()) {
        for (BodyState* body : found->second.bodies)
            if (body->visited != syncCount_) {
                body->visited = syncCount_;
                movedBodies_.push_back(body);
            }
        for (ColliderState* collider : found->second.colliders)
            if (collider->visited != syncCount_) {
                collider->visited = syncCount_;
                movedColliders_.push_back(collider);
            }
    }
    // Only watched children carry something or lead to something that does.
    for (const auto& child : transform.gameObject()->children())
        if (child->transform()->watched()) VisitChanged(*child->transform());
}

void PhysicsWorld::SyncCollider(ColliderState& collider, bool moved) {
    // The ancestors are checked first and the rebuild flag last, because Attach may set that flag
    // when the carrier changes.
    if (moved && !collider.needsAttach && AncestorsChanged(collider)) collider.needsAttach = true;
    if (collider.needsAttach) Attach(collider);
    if (collider.needsRebuild)
        Rebuild(collider);
    else if (moved)
        Follow(collider);
}

void PhysicsWorld::Sync() {
    const std::span<Transform* const> changed = Transform::changedWatched();
    // The usual exit when nothing has moved, joined, left or changed shape.
    if (changed.empty() && !structureDirty_) return;
    // A new count makes the visited marks of earlier syncs stale without having to clear them.
    ++syncCount_;
    movedBodies_.clear();
    movedColliders_.clear();
    for (Transform* transform : changed)
        if (transform != nullptr) VisitChanged(*transform);
    Transform::ClearChangedWatched(); // nothing below moves a transform
    // Bodies come before colliders, which are placed relative to the carrier's transform and
    // expect the body to be there already.
    for (BodyState* body : movedBodies_) {
        if (body->index < 0) continue;
        SyncBodyPose(*body);
        body->transform->WatchWithAncestors(); // the hierarchy above may be new
    }
    // After a structural change a flagged collider may be anywhere in the list, so all are looked
    // at. Otherwise the moved ones are enough.
    if (structureDirty_) {
        for (ColliderState* collider : colliders_)
            SyncCollider(*collider, collider->visited == syncCount_);
    } else {
        for (ColliderState* collider : movedColliders_)
            if (collider->index >= 0) SyncCollider(*collider, true);
    }
    // Left until the fixtures are final, so a body with several changed colliders is worked out
    // once.
    for (BodyState* body : bodies_)
        if (body->massDirty) ApplyMass(*body);
    structureDirty_ = false;
}

void PhysicsWorld::SyncLayers() {
    // Layers change without telling anyone, so every collider is looked at once per step.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        const int layer = colliderObjects_[i]->layer();
        // refilterAll_ forces the pass even where a collider's own layer is the same as before.
        if (layer == colliderLayers_[i] && !refilterAll_) continue;
        colliderLayers_[i] = layer;
        // Written before Refilter, because the contact filter reads the layer from the state when
        // Box2D asks again.
        colliders_[i]->layer = layer;
        for (b2Fixture* fixture : colliders_[i]->fixtures)
            fixture->Refilter();
    }
    refilterAll_ = false;
}

// ---- the step ------------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // Written this way round so that NaN is refused along with zero and negative values; the
    // divisions by dt below depend on it.
    if (!(dt > 0.0f)) return;
    lastDt_ = dt;
    SyncLayers();
    Sync();
    contacts_.BeginStep();

    for (BodyState* state : bodies_) {
        b2Body* body = state->body;
        if (body == nullptr || !body->IsEnabled()) continue;
        // Saved before anything below alters it, because a queued move borrows the velocity for
        // this step.
        state->savedVelocity = FromB2(body->GetLinearVelocity());
        state->savedAngularVelocity = body->GetAngularVelocity();
        state->heldPosition = FromB2(body->GetPosition());
        if (body->GetType() == b2_staticBody) {
            // A static body cannot be driven by velocity, so its queued moves are discarded.
            state->moveQueued = state->rotateQueued = false;
            continue;
        }
        b2Vec2 velocity = body->GetLinearVelocity();
        // The velocity that covers the distance in one step: 0.1 units with dt = 0.02 needs 5
        // units per second. Gravity and contacts can still push a dynamic body off that path.
        if (state->moveQueued) velocity = (1.0f / dt) * (ToB2(state->moveTarget) - body->GetPosition());
        const int constraints = state->owner->constraints();
        // Comes after the queued move, so a frozen axis wins over MovePosition.
        if (constraints & FreezePositionX) velocity.x = 0.0f;
        if (constraints & FreezePositionY) velocity.y = 0.0f;
        body->SetLinearVelocity(velocity);
        if (constraints & FreezeRotation)
            body->SetAngularVelocity(0.0f); // the simulation would still turn a fixed body that was spun
        else if (state->rotateQueued)
            body->SetAngularVelocity((state->rotateTarget - body->GetAngle()) / dt);
    }

    CollectKinematicTriggers();
    world_->Step(dt, kVelocityIterations, kPositionIterations);

    for (BodyState* state : bodies_) {
        b2Body* body = state->body;
        if (body == nullptr || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        // A move drives the body for one step only: its own velocity comes back.
        if (state->moveQueued) body->SetLinearVelocity(ToB2(state->savedVelocity));
        if (state->rotateQueued) body->SetAngularVelocity(state->savedAngularVelocity);
        state->moveQueued = state->rotateQueued = false;
        const int constraints = state->owner->constraints();
        if (constraints & FreezePosition) {
            // Clearing the velocity beforehand is not enough, as gravity and contacts add to it
            // during the step. The frozen coordinate is therefore put back to where the step
            // began, while the other keeps its result.
            b2Vec2 position = body->GetPosition();
            b2Vec2 velocity = body->GetLinearVelocity();
            if (constraints & FreezePositionX) position.x = state->heldPosition.x, velocity.x = 0.0f;
            if (constraints & FreezePositionY) position.y = state->heldPosition.y, velocity.y = 0.0f;
            body->SetTransform(position, body->GetAngle());
            body->SetLinearVelocity(velocity);
        }
    }

    WriteBack();
    CollectContacts();
    // Has to follow both sources of Touch calls, since pairs not reported by now are candidates
    // for ending.
    contacts_.EndStep(
        [this](Collider2D& a, Collider2D& b, bool trigger) { return StillTouching(a, b, trigger); });
}

void PhysicsWorld::WriteBack() {
    for (BodyState* state : bodies_) {
        b2Body* body = state->body;
        if (body == nullptr || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        Transform& transform = *state->owner->transform();
        const Pose now = PoseOf(transform);
        const b2Vec2 position = body->GetPosition();
        const float turn = WrappedDifference(body->GetAngle(), now.angle);
        // Compared exactly, since a body at rest holds the same floats that were written to its
        // transform.
        const bool moved = position.x != now.position.x || position.y != now.position.y;
        // The angle passes through a quaternion and atan2, which leaves rounding noise. Without a
        // tolerance a still body would have its transform written again and again.
        const bool turned = std::fabs(turn) > 1e-6f;
        if (!moved && !turned) continue;
        // The body knows nothing of depth, so the transform keeps its own z.
        if (moved) transform.SetPosition(Vector3(position.x, position.y, transform.position().z));
        // Applies just the difference, about the world's z axis, which preserves any tilt the
        // transform has about x or y.
        if (turned)
            transform.SetRotation(Quaternion::AngleAxis(turn * Mathf::Rad2Deg, Vector3(0.0f, 0.0f, 1.0f)) *
                                  transform.rotation());
        state->snapshot = TransformSnapshot::Of(transform);
    }
}

void PhysicsWorld::CollectKinematicTriggers() {
    // The simulation pairs only shapes of which one is on a dynamic body. Triggers also see kinematic
    // bodies touching static or kinematic ones, so those pairs are looked for here, at the poses the
    // simulation's own contacts are judged at (the start of the step).
    for (BodyState* state : bodies_) {
        b2Body* body = state->body;
        if (body == nullptr || !body->IsEnabled() || body->GetType() != b2_kinematicBody) continue;
        for (ColliderState* collider : state->colliders) {
            for (b2Fixture* fixture : collider->fixtures) {
                auto report = [&](b2Fixture* other) {
                    b2Body* otherBody = other->GetBody();
                    // Pairs with a dynamic body are left to CollectContacts, which reads them from
                    // Box2D's own contacts.
                    if (otherBody == body || otherBody->GetType() == b2_dynamicBody) return true;
                    if (!fixture->IsSensor() && !other->IsSensor()) return true;
                    ColliderState* otherState = StateOf(other);
                    if (otherState == nullptr || otherState == collider ||
                        !LayersCollide(*collider, *otherState))
                        return true;
                    // The box query returns mere candidates, so the shapes themselves are tested.
                    // Two kinematic bodies report the same pair from both sides, which is harmless
                    // because Touch finds the same entry.
                    if (b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0, body->GetTransform(),
                                      otherBody->GetTransform()))
                        contacts_.Touch(*collider->owner, *otherState->owner, true, nullptr);
                    return true;
                };
                QueryAdapter<decltype(report)> query(report);
                world_->QueryAABB(&query, fixture->GetAABB(0));
            }
        }
    }
}

void PhysicsWorld::CollectContacts() {
    // Reused for each contact to save allocations; Touch copies what it keeps.
    ContactData data;
    for (b2Contact* contact = world_->GetContactList(); contact != nullptr; contact = contact->GetNext()) {
        // Box2D lists a contact as soon as the bounding boxes overlap, before the shapes meet.
        if (!contact->IsTouching()) continue;
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        ColliderState* a = StateOf(fa);
        ColliderState* b = StateOf(fb);
        if (a == nullptr || b == nullptr || a == b) continue;
        // Sensor contacts carry no points, so the pair is all there is to report.
        if (fa->IsSensor() || fb->IsSensor()) {
            contacts_.Touch(*a->owner, *b->owner, true, nullptr);
            continue;
        }
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        const int count = contact->GetManifold()->pointCount;
        data.points.clear();
        data.separations.clear();
        for (int i = 0; i < count; ++i) {
            data.points.push_back(FromB2(manifold.points[i]));
            data.separations.push_back(manifold.separations[i]);
        }
        // Runs from fixture A to fixture B, matching the order in which the colliders are passed
        // to Touch.
        data.normal = FromB2(manifold.normal);
        // Read after the step, so these are the velocities left once the contacts have been
        // resolved.
        data.relativeVelocity =
            FromB2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
        contacts_.Touch(*a->owner, *b->owner, false, &data);
    }
}

// Answers for pairs that were not reported in this step by applying the same conditions as the two
// collecting passes to the current shapes and poses.
bool PhysicsWorld::StillTouching(const Collider2D& ca, const Collider2D& cb, bool trigger) {
    const ColliderState* a = ca.physicsState();
    const ColliderState* b = cb.physicsState();
    if (a == nullptr || b == nullptr || a->index < 0 || b->index < 0 || a->fixtures.empty() ||
        b->fixtures.empty())
        return false;
    // When a collider is switched between trigger and solid, the pair of the old kind ends here
    // even though the shapes still overlap.
    if (trigger != (ca.isTrigger() || cb.isTrigger()) || !LayersCollide(*a, *b)) return false;
    // A collider's fixtures all sit on one body, so the first speaks for the rest.
    const b2Body* ba = a->fixtures.front()->GetBody();
    const b2Body* bb = b->fixtures.front()->GetBody();
    if (ba == bb || !ba->IsEnabled() || !bb->IsEnabled()) return false;
    const bool dynamicInvolved = ba->GetType() == b2_dynamicBody || bb->GetType() == b2_dynamicBody;
    const bool bothStatic = ba->GetType() == b2_staticBody && bb->GetType() == b2_staticBody;
    // Without a dynamic body a solid pair does not count, and a trigger pair needs at least one
    // kinematic side: kinematic against static passes as a trigger, static against static does
    // not.
    if (!dynamicInvolved && (!trigger || bothStatic)) return false;
    // One overlapping pair of pieces is enough to keep the contact alive.
    for (const b2Fixture* fa : a->fixtures)
        for (const b2Fixture* fb : b->fixtures)
            if (b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, ba->GetTransform(), bb->GetTransform()))
                return true;
    return false;
}

} // namespace engine::detail

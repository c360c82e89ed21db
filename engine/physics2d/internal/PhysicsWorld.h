#pragma once
// The engine's 2D physics world: the simulation behind Rigidbody2D, the colliders and Physics2D. It
// keeps the simulation in step with the transforms, runs the fixed physics step and hands the contacts
// it finds to the ContactTracker. Engine internal; the simulation's own types are only named here.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/internal/ContactTracker.h"
#include "engine/physics2d/internal/ShapeSink.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class b2Body;
class b2Fixture;
class b2World;

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;
} // namespace engine

namespace engine::detail {

struct BodyState;

// A transform's world pose as the physics world last saw it, compared exactly.
struct TransformSnapshot {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    bool valid = false;

    static TransformSnapshot Of(const Transform& transform);
    bool Same(const TransformSnapshot& other) const;
};

struct ColliderState {
    Collider2D* owner = nullptr;
    GameObject* object = nullptr;   // the owner's, kept here for the hot loops
    Transform* transform = nullptr; // the owner's while in the world
    int index = -1;                 // place in the world's list; -1 while out of the world
    BodyState* attached = nullptr;
    b2Body* ownBody = nullptr; // the static body of a collider without a rigid body
    std::vector<b2Fixture*> fixtures;
    std::vector<int> ancestors; // instance ids above the collider when its body was looked up
    TransformSnapshot snapshot;
    Affine2 frame; // collider space to the carrying body's space, as the shapes were built
    int layer = 0;
    bool needsAttach = true;
    bool needsRebuild = true;
    std::uint64_t visited = 0; // the sync that last found its transform changed
};

struct BodyState {
    Rigidbody2D* owner = nullptr;
    Transform* transform = nullptr; // the owner's while in the world
    int index = -1;
    b2Body* body = nullptr;
    std::vector<ColliderState*> colliders;
    TransformSnapshot snapshot; // the transform as the body last read or wrote it
    bool moveQueued = false;
    Vector2 moveTarget;
    bool rotateQueued = false;
    float rotateTarget = 0.0f; // radians
    Vector2 savedVelocity;
    float savedAngularVelocity = 0.0f;
    Vector2 heldPosition; // for frozen axes
    bool massDirty = true;
    std::uint64_t visited = 0; // the sync that last found its transform changed
};

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world, made on first use; nullptr only while the program exits.
    static PhysicsWorld* Get();
    // The world if it exists and the program is not exiting.
    static PhysicsWorld* IfAlive();

    b2World& simulation() { return *world_; }
    ContactTracker& contacts() { return contacts_; }

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider, bool sendExits);
    void ShapeChanged(Collider2D& collider);
    void TriggerChanged(Collider2D& collider);
    void ApplyMass(BodyState& body);
    void RefilterAll() { refilterAll_ = true; }

    // Brings the simulation up to date with the transforms and with changed components. Only the
    // bodies and colliders at or below a transform changed since the last sync are looked at, so a
    // query after one object moved syncs that object alone.
    void Sync();
    void Step(float dt);
    void DeliverMessages() { contacts_.Deliver(); }
    void Reset();

    // Whether the two colliders overlap now, as the simulation would count a contact of that kind.
    bool StillTouching(const Collider2D& a, const Collider2D& b, bool trigger);
    static bool LayersCollide(const ColliderState& a, const ColliderState& b);
    static ColliderState* StateOf(const b2Fixture* fixture);

    Vector2 gravity() const { return gravity_; }
    void SetGravity(Vector2 gravity);
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;

  private:
    void ForgetStates();
    template <class State> void Forget(const Transform* transform, State* state);
    void CreateSimulation();
    void Attach(ColliderState& collider);
    bool AncestorsChanged(const ColliderState& collider) const;
    void Rebuild(ColliderState& collider);
    void Follow(ColliderState& collider);
    void DestroyFixtures(ColliderState& collider);
    void SyncBodyPose(BodyState& body);
    void SyncCollider(ColliderState& collider, bool moved);
    void VisitChanged(Transform& transform);
    void SyncLayers();
    void CollectKinematicTriggers();
    void CollectContacts();
    void WriteBack();

    struct Filter;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<b2World> world_;
    std::vector<BodyState*> bodies_;
    std::vector<ColliderState*> colliders_;
    // Beside colliders_, index for index: the layer check of every step reads these two in a row.
    std::vector<const GameObject*> colliderObjects_;
    std::vector<int> colliderLayers_;
    ContactTracker contacts_;
    // What each transform carries, for the changed transforms the sync visits.
    struct Carried {
        std::vector<BodyState*> bodies;
        std::vector<ColliderState*> colliders;
    };
    std::unordered_map<const Transform*, Carried> carried_;
    std::vector<BodyState*> movedBodies_; // the current sync's, kept for their capacity
    std::vector<ColliderState*> movedColliders_;
    std::uint64_t syncCount_ = 0;
    bool structureDirty_ = true;
    bool refilterAll_ = false;
    Vector2 gravity_ = Vector2(0.0f, -9.81f);
    float lastDt_ = 0.02f;
};

} // namespace engine::detail

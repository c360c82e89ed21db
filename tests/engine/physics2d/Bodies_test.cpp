// Rigid bodies and colliders against their transforms: forces and drag, moves, teleports, scale and
// shapes that change while the game runs.
#include "tests/engine/physics2d/PhysicsFixture.h"

#include "engine/physics2d/PolygonCollider2D.h"

#include <cmath>

using namespace engine;
using gloamwick::testing::PhysicsTest;

namespace {

// Pushes its body with the same force in every physics step, as the player's motor does.
class Pusher : public MonoBehaviour {
  public:
    Vector2 force;
    void FixedUpdate() override { GetComponent<Rigidbody2D>()->AddForce(force); }
};

using Bodies = PhysicsTest;

TEST_F(Bodies, ForceAgainstDragFollowsTheEngineFormula) {
    auto* body = Body(Circle("Player", {0, 0}, 0.5f), RigidbodyType2D::Dynamic);
    body->SetMass(2.0f);
    body->SetDrag(5.0f);
    body->gameObject()->AddComponent<Pusher>()->force = Vector2(10, 0);
    Step(); // Start runs before the first physics step of the next frame

    // Each step: v += F / m · dt, then v *= 1 / (1 + dt · drag).
    const float dt = 0.02f;
    float expected = 0.0f;
    for (int i = 1; i <= 100; ++i) {
        FixedStep();
        expected = (expected + 10.0f / 2.0f * dt) / (1.0f + dt * 5.0f);
        if (i == 1 || i == 10 || i == 100) {
            EXPECT_NEAR(body->velocity().x, expected, 1e-4f) << "step " << i;
        }
    }
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-3f) << "terminal speed: force / (mass · drag)";
    EXPECT_NEAR(body->transform()->position().x, body->position().x, 1e-6f)
        << "the transform follows the body";
}

TEST_F(Bodies, ImpulseChangesVelocityAtOnceAndGravityScales) {
    auto* body = Body(Circle("Ball", {0, 0}, 0.5f), RigidbodyType2D::Dynamic);
    body->SetMass(4.0f);
    body->AddForce({8, 0}, ForceMode2D::Impulse);
    FixedStep();
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-5f);

    Physics2D::SetGravity({0, -10});
    body->SetGravityScale(0.5f);
    FixedStep();
    EXPECT_NEAR(body->velocity().y, -10.0f * 0.5f * 0.02f, 1e-5f);
}

TEST_F(Bodies, MovePositionCarriesAKinematicBodyInOneStepAndKeepsItsVelocity) {
    auto* guard = Body(Circle("Guard", {0, 0}, 0.5f), RigidbodyType2D::Kinematic);
    guard->MovePosition({1.0f, 0.5f});
    EXPECT_EQ(guard->position(), Vector2(0, 0)) << "the move happens in the physics step";
    FixedStep();
    EXPECT_NEAR(guard->position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(guard->position().y, 0.5f, 1e-5f);
    EXPECT_EQ(guard->velocity(), Vector2(0, 0));
    EXPECT_NEAR(guard->transform()->position().x, 1.0f, 1e-5f);
    FixedStep();
    EXPECT_NEAR(guard->position().x, 1.0f, 1e-5f) << "one move, one step";
}

TEST_F(Bodies, MovingTheTransformTeleportsTheBodyAndItsColliders) {
    auto* collider = Circle("Player", {0, 0}, 0.5f);
    auto* body = Body(collider, RigidbodyType2D::Dynamic);
    body->SetVelocity({1, 0});
    collider->transform()->SetPosition(Vector3(7, 3, 0));
    EXPECT_EQ(body->position(), Vector2(7, 3));
    EXPECT_EQ(Physics2D::OverlapPoint({7, 3}), collider);
    EXPECT_EQ(body->velocity(), Vector2(1, 0));
    body->SetPosition({-2, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({-2, 0}), collider);
    EXPECT_EQ(collider->transform()->position(), Vector3(-2, 0, 0));
}

// The world follows only what moved: a write to an ancestor, a reparenting and a later write to the new
// parent each reach the colliders and bodies below them before the next query.
TEST_F(Bodies, MovesAndReparentingAboveCollidersReachTheNextQuery) {
    GameObject* room = At("Room", {0, 0});
    GameObject* shelf = At("Shelf", {1, 0}, 0, room->transform());
    auto* vase = At("Vase", {1, 0}, 0, shelf->transform())->AddComponent<CircleCollider2D>();
    vase->SetRadius(0.25f);
    auto* crate = Box("Crate", {20, 0}, {1, 1});
    auto* cart = Body(crate, RigidbodyType2D::Kinematic);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), vase);

    room->transform()->SetPosition(Vector3(0, 5, 0)); // two levels above the collider
    EXPECT_EQ(Physics2D::OverlapPoint({1, 5}), vase);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);

    GameObject* hall = At("Hall", {-10, 0});
    shelf->transform()->SetParent(hall->transform()); // the world pose stays
    EXPECT_EQ(Physics2D::OverlapPoint({1, 5}), vase);
    hall->transform()->SetPosition(Vector3(-10, -5, 0)); // the new parent, unseen so far
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), vase);
    room->transform()->SetPosition(Vector3(0, 50, 0)); // the old parent no longer carries it
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), vase);

    // A body put below a moving object follows it, and its own colliders with it.
    crate->transform()->SetParent(hall->transform());
    hall->transform()->SetPosition(Vector3(-10, 0, 0));
    EXPECT_EQ(cart->position(), Vector2(20, 5));
    EXPECT_EQ(Physics2D::OverlapPoint({20, 5}), crate);
    // Moving a collider below the body onto it joins the body.
    vase->transform()->SetParent(crate->transform(), false);
    EXPECT_EQ(vase->attachedRigidbody(), cart);
    hall->transform()->SetPosition(Vector3(-10, 10, 0));
    EXPECT_TRUE(vase->OverlapPoint({20, 15}));
    EXPECT_EQ(cart->position(), Vector2(20, 15));
}

TEST_F(Bodies, AScaleChangeIsSeenByTheNextQuery) {
    auto* area = Circle("Area", {0, 0}, 1.0f, 0, true);
    EXPECT_FALSE(area->OverlapPoint({1.5f, 0}));
    area->transform()->SetLocalScale(Vector3(2, 2, 1));
    EXPECT_TRUE(area->OverlapPoint({1.5f, 0}));
    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 0}), area);
    EXPECT_NEAR(area->bounds().size().x, 4.0f, 1e-4f);
    area->transform()->SetLocalScale(Vector3(0.5f, 3, 1));
    EXPECT_TRUE(area->OverlapPoint({2.9f, 0})) << "a circle takes the larger scale";
}

TEST_F(Bodies, AColliderAddedWhileRunningJoinsTheBodyAtItsOffset) {
    auto* body = Body(Circle("Player", {4, 0}, 0.5f), RigidbodyType2D::Dynamic);
    auto* hit = body->gameObject()->AddComponent<CircleCollider2D>();
    hit->SetOffset({0, 1});
    hit->SetRadius(1.0f);
    EXPECT_EQ(hit->attachedRigidbody(), body);
    EXPECT_TRUE(hit->OverlapPoint({4, 1.9f}));
    body->SetPosition({0, 0});
    EXPECT_TRUE(hit->OverlapPoint({0, 1.9f}));
    EXPECT_FALSE(hit->OverlapPoint({4, 1.9f}));

    // A child collider moves with its body; without a body it would be static.
    GameObject* child = At("Child", {0, -2}, 0, body->transform());
    auto* childCollider = child->AddComponent<BoxCollider2D>();
    body->SetVelocity({10, 0});
    FixedStep(5);
    EXPECT_TRUE(childCollider->OverlapPoint({1, -2}));
    Object::DestroyImmediate(body);
    EXPECT_EQ(childCollider->attachedRigidbody(), nullptr);
    EXPECT_TRUE(childCollider->OverlapPoint({1, -2}));
}

TEST_F(Bodies, ConcavePathsWorkAndSetPathReplacesTheOutline) {
    auto* polygon = At("Player", {0, 0})->AddComponent<PolygonCollider2D>();
    polygon->SetPathCount(1);
    // An L: the notch at the top right is outside.
    polygon->SetPath(0, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_TRUE(polygon->OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(polygon->OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(polygon->OverlapPoint({1.5f, 1.5f}));
    EXPECT_EQ(Physics2D::Raycast({3, 1.5f}, {-1, 0}).distance(), 2.0f);

    polygon->SetPath(0, {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}); // clockwise works too
    EXPECT_TRUE(polygon->OverlapPoint({-0.5f, 0.5f}));
    EXPECT_FALSE(polygon->OverlapPoint({1.5f, 0.5f}));
    EXPECT_THROW(polygon->SetPath(1, {}), std::out_of_range);
    polygon->SetPath(0, {{0, 0}, {1, 1}}); // too few points: no shape, no failure
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), nullptr);
}

TEST_F(Bodies, AnUnsimulatedBodyAndItsCollidersLeaveTheWorld) {
    auto* collider = Circle("Ghost", {0, 0}, 0.5f);
    auto* body = Body(collider, RigidbodyType2D::Dynamic);
    body->SetSimulated(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    body->SetSimulated(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), collider);
}

TEST_F(Bodies, FrozenRotationAndNonFiniteInput) {
    auto* body = Body(Box("Crate", {0, 0}, {1, 1}), RigidbodyType2D::Dynamic);
    body->SetFreezeRotation(true);
    body->SetAngularVelocity(90);
    body->SetVelocity({NAN, 1});
    body->AddForce({INFINITY, 0});
    FixedStep(5);
    EXPECT_EQ(body->rotation(), 0.0f);
    EXPECT_EQ(body->velocity(), Vector2(0, 0));
    EXPECT_EQ(body->transform()->position(), Vector3(0, 0, 0));
}

} // namespace

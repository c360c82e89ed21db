// Trigger and collision messages: who hears them, when, and what happens when colliders go away or
// appear in the middle of a contact.
#include "tests/engine/physics2d/PhysicsFixture.h"

#include <algorithm>

using namespace engine;
using gloamwick::testing::PhysicsTest;
using gloamwick::testing::Probe;

namespace {

using Lines = std::vector<std::string>;

// Counts whole lines that match exactly, so the text must be in the form Probe writes, such as
// "Player.TriggerEnter:Zone".
int Count(const Lines& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Both sides carry a Probe, so each contact can be checked from either end. The player's right
// edge starts at x = -2.5 and the zone's left face is at -1, which leaves a gap of 1.5 and no
// contact until a test moves something.
class Contacts : public PhysicsTest {
  protected:
    // A dynamic player that walks into a static trigger zone at the origin.
    Contacts() {
        zone = Box("Zone", {0, 0}, {2, 2}, 0, true);
        zone->gameObject()->AddComponent<Probe>();
        player = Circle("Player", {-3, 0}, 0.5f);
        body = Body(player, RigidbodyType2D::Dynamic);
        player->gameObject()->AddComponent<Probe>();
    }
    void PlacePlayer(Vector2 at) { player->transform()->SetPosition(Vector3(at.x, at.y, 0)); }

  public:
    // These are public because the lambdas in the table of cases reach them through a Contacts
    // reference; C++ does not let a derived test class use protected members through a reference
    // to its base.
    BoxCollider2D* zone = nullptr;
    CircleCollider2D* player = nullptr;
    Rigidbody2D* body = nullptr;
};

TEST_F(Contacts, TriggerEnterStayExitReachBothSidesAfterTheStep) {
    body->SetVelocity({10, 0}); // 0.2 per step: inside after about 10 steps, out after about 25
    Lines all;
    for (int i = 0; i < 40; ++i) {
        FixedStep();
        // Take empties the trace after each step, so the lines have to be gathered here to keep
        // the whole run in order.
        for (auto& line : Take())
            all.push_back(line);
    }
    EXPECT_EQ(Count(all, "Player.TriggerEnter:Zone"), 1);
    EXPECT_EQ(Count(all, "Zone.TriggerEnter:Player"), 1);
    EXPECT_EQ(Count(all, "Player.TriggerExit:Zone"), 1);
    EXPECT_EQ(Count(all, "Zone.TriggerExit:Player"), 1);
    EXPECT_GT(Count(all, "Player.TriggerStay:Zone"), 5);
    const auto enter = std::find(all.begin(), all.end(), "Player.TriggerEnter:Zone");
    const auto stay = std::find(all.begin(), all.end(), "Player.TriggerStay:Zone");
    const auto exit = std::find(all.begin(), all.end(), "Player.TriggerExit:Zone");
    // Each iterator marks the first such line. A missing line would give end(), so this check of
    // the order relies on the counts above to show that every message came.
    EXPECT_TRUE(enter < stay && stay < exit);
    EXPECT_FALSE(player->IsTouching(zone));
}

TEST_F(Contacts, CollisionMessagesNameTheOtherColliderAndItsNormal) {
    zone->SetIsTrigger(false);
    // The player's right edge is at -1.45 + 0.5 = -0.95, which is 0.05 past the face at -1, so the
    // two shapes meet from the first step.
    PlacePlayer({-1.45f, 0}); // just touching the zone's left face
    body->SetVelocity({1, 0});
    FixedStep(3);
    Lines lines = Take();
    EXPECT_EQ(Count(lines, "Player.CollisionEnter:Zone"), 1);
    EXPECT_EQ(Count(lines, "Zone.CollisionEnter:Player"), 1);
    EXPECT_TRUE(player->IsTouching(zone));
    // The normal points from the other collider towards the receiver.
    EXPECT_NEAR(player->GetComponent<Probe>()->lastNormal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(zone->GetComponent<Probe>()->lastNormal.x, 1.0f, 1e-3f);
    EXPECT_LT(body->position().x, -1.4f) << "the wall stops the body";

    // Three steps of 0.2 take the player about 0.6 away from the wall, enough to end the contact.
    body->SetVelocity({-10, 0});
    FixedStep(3);
    lines = Take();
    EXPECT_EQ(Count(lines, "Player.CollisionExit:Zone"), 1);
    EXPECT_EQ(Count(lines, "Zone.CollisionExit:Player"), 1);
}

TEST_F(Contacts, ContactEndsWithExitsWhenAColliderGoesAway) {
    struct Case {
        const char* what;
        std::function<void(Contacts&)> act;
        int staysBeforeExit; // a deferred destroy leaves the zone in place for the frame's physics step
    };
    const Case cases[] = {
        {"collider disabled", [](Contacts& t) { t.zone->SetEnabled(false); }, 0},
        {"object switched off", [](Contacts& t) { t.zone->gameObject()->SetActive(false); }, 0},
        {"destroyed at the end of the frame", [](Contacts& t) { Object::Destroy(t.zone->gameObject()); }, 1},
        {"destroyed at once", [](Contacts& t) { Object::DestroyImmediate(t.zone); }, 0},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh scene, since the one before has disabled or destroyed its zone.
        // The lambdas find the new objects through the same fields, so those must be assigned
        // before act runs.
        Engine::Reset();
        Physics2D::SetGravity({0, 0});
        zone = Box("Zone", {0, 0}, {2, 2}, 0, true);
        zone->gameObject()->AddComponent<Probe>();
        player = Circle("Player", {0, 0}, 0.5f);
        body = Body(player, RigidbodyType2D::Dynamic);
        player->gameObject()->AddComponent<Probe>();
        FixedStep(2);
        // This Take also throws away the lines from before the act, so the stays counted below
        // belong only to the step after it.
        ASSERT_EQ(Count(Take(), "Player.TriggerEnter:Zone"), 1) << c.what;
        // Two of the cases destroy the zone, so the raw pointer must not be used after act; the
        // Ref is made while the object still exists.
        const Ref<BoxCollider2D> zoneRef(zone);
        c.act(*this);
        FixedStep(); // a deferred destroy happens in this frame
        const Lines lines = Take();
        EXPECT_EQ(Count(lines, "Player.TriggerExit:Zone"), 1) << c.what;
        EXPECT_EQ(Count(lines, "Player.TriggerStay:Zone"), c.staysBeforeExit) << c.what;
        EXPECT_FALSE(player->IsTouching(zoneRef.get())) << c.what;
        // Two more steps show that a contact which has ended does not start again.
        FixedStep(2);
        EXPECT_EQ(Count(Take(), "Player.TriggerEnter:Zone"), 0) << c.what;
    }
}

TEST_F(Contacts, AZoneThatDestroysItselfOnEntryLeavesThePlayerBalanced) {
    // Probe calls react after it has recorded its line, so the zone goes away while its own enter
    // message is being delivered.
    zone->GetComponent<Probe>()->react = [](Probe& self, const std::string& message, Collider2D*) {
        if (message == "TriggerEnter") Object::DestroyImmediate(self.gameObject());
    };
    PlacePlayer({0, 0});
    FixedStep(3);
    const Lines lines = Take();
    // The counts are compared with each other, not with 1, so the test accepts either order of
    // delivery: the player may hear both enter and exit or neither, but never one without the
    // other.
    EXPECT_EQ(Count(lines, "Player.TriggerEnter:Zone"), Count(lines, "Player.TriggerExit:Zone"))
        << ::testing::PrintToString(lines);
    EXPECT_EQ(Count(lines, "Player.TriggerStay:Zone"), 0);
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(Contacts, ObjectsMadeAndDestroyedInsideMessagesAreSafe) {
    int made = 0;
    // The check on the name ends the chain: entering "Second" raises TriggerEnter on the player as
    // well, and without it that message would build yet another zone.
    player->GetComponent<Probe>()->react = [&](Probe&, const std::string& message, Collider2D* other) {
        if (message != "TriggerEnter" || other->name() != "Zone") return;
        ++made;
        Box("Second", {0, 0}, {1, 1}, 0, true); // a new zone right where the player stands
        Object::Destroy(other->gameObject());   // and the old one goes at the end of the frame
    };
    PlacePlayer({0, 0});
    FixedStep(4);
    const Lines lines = Take();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(Count(lines, "Player.TriggerEnter:Second"), 1);
    EXPECT_EQ(Count(lines, "Player.TriggerExit:Zone"), 1);
}

TEST_F(Contacts, ABodyHearsEachZoneOnceHoweverManyOfItsCollidersTouchIt) {
    // A child trigger that belongs to the player's body, as the player's sensor does.
    GameObject* sensor = At("Sensor", {-3, 0}, 0, player->transform());
    // The sensor has no Rigidbody2D of its own, so its collider joins the player's body above it.
    // Its radius of 1 reaches beyond the player's 0.5, and it moves along whenever the player is
    // placed.
    sensor->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    sensor->GetComponent<CircleCollider2D>()->SetRadius(1.0f);
    sensor->AddComponent<Probe>();
    PlacePlayer({0, 0});
    FixedStep(3);
    Lines lines = Take();
    // Two colliders of one body enter, yet the player's object hears the zone once. The sensor's
    // object hears it for itself, and the zone hears each collider under its own name.
    EXPECT_EQ(Count(lines, "Player.TriggerEnter:Zone"), 1);
    EXPECT_EQ(Count(lines, "Sensor.TriggerEnter:Zone"), 1);
    EXPECT_EQ(Count(lines, "Zone.TriggerEnter:Player"), 1);
    EXPECT_EQ(Count(lines, "Zone.TriggerEnter:Sensor"), 1);
    EXPECT_EQ(sensor->GetComponent<CircleCollider2D>()->attachedRigidbody(), body);

    // The body's own collider leaves first; the player still has the sensor inside.
    player->SetEnabled(false);
    // No step runs between disabling the collider and this Take, so the zone's exit message has to
    // come from SetEnabled itself.
    lines = Take();
    EXPECT_EQ(Count(lines, "Player.TriggerExit:Zone"), 0);
    EXPECT_EQ(Count(lines, "Zone.TriggerExit:Player"), 1);
    PlacePlayer({-5, 0});
    FixedStep(2);
    lines = Take();
    // Now the sensor, the last collider of the body inside, has left, so the player hears its exit
    // although its own collider is already disabled.
    EXPECT_EQ(Count(lines, "Player.TriggerExit:Zone"), 1);
    EXPECT_EQ(Count(lines, "Sensor.TriggerExit:Zone"), 1);
}

TEST_F(Contacts, KinematicBodiesMeetStaticTriggersAndWalls) {
    Box("Wall", {0, 5}, {2, 2});
    auto* guard = Circle("Guard", {0, 2}, 0.5f, 0, true);
    auto* guardBody = Body(guard, RigidbodyType2D::Kinematic);
    guard->gameObject()->AddComponent<Probe>();
    for (int i = 0; i < 10; ++i) {
        // A move lasts for one step, so it is asked for again each time. The guard's top edge goes
        // from y = 2.5 to 4.5 in ten steps of 0.2 and passes the wall's lower face at y = 4 in the
        // eighth.
        guardBody->MovePosition(guardBody->position() + Vector2(0, 0.2f));
        FixedStep();
    }
    EXPECT_EQ(Count(Take(), "Guard.TriggerEnter:Wall"), 1);

    // A solid kinematic body in a static trigger.
    auto* walker = Circle("Walker", {3, 0}, 0.5f);
    auto* walkerBody = Body(walker, RigidbodyType2D::Kinematic);
    // One step carries the walker from x = 3 to 0.5, where it spans 0 to 1 and lies inside the
    // zone. It has no Probe, so only the zone's side is checked.
    walkerBody->MovePosition({0.5f, 0});
    FixedStep(3);
    EXPECT_EQ(Count(Take(), "Zone.TriggerEnter:Walker"), 1);
}

TEST_F(Contacts, ABodyTurnedStaticInsideItsCollisionKeepsTheContact) {
    zone->SetIsTrigger(false);
    // The zone needs a body of its own here, so that its handler has a body type to change.
    Body(zone, RigidbodyType2D::Kinematic);
    zone->GetComponent<Probe>()->react = [](Probe& self, const std::string& message, Collider2D*) {
        if (message != "CollisionEnter") return;
        auto* own = self.GetComponent<Rigidbody2D>();
        own->SetVelocity({0, 0});
        // The type changes while the collision message is still being delivered; the contact must
        // go on as stays, with no exit.
        own->SetBodyType(RigidbodyType2D::Static);
    };
    PlacePlayer({-1.45f, 0});
    body->SetVelocity({1, 0});
    FixedStep(6);
    const Lines lines = Take();
    EXPECT_EQ(Count(lines, "Zone.CollisionEnter:Player"), 1);
    EXPECT_EQ(Count(lines, "Zone.CollisionExit:Player"), 0);
    EXPECT_GT(Count(lines, "Zone.CollisionStay:Player"), 2);
}

TEST_F(Contacts, AShapeRebuiltInsideAZoneStaysInIt) {
    PlacePlayer({0, 0});
    FixedStep(2);
    // Drops the first enter and stay, so the counts below cover only what follows the two changes
    // of shape.
    Take();
    player->SetRadius(0.6f); // the shape is rebuilt, as the player's outline is when he turns
    FixedStep();
    player->transform()->SetLocalScale(Vector3(1.5f, 1.5f, 1));
    FixedStep(2);
    const Lines lines = Take();
    EXPECT_EQ(Count(lines, "Player.TriggerExit:Zone"), 0);
    EXPECT_EQ(Count(lines, "Player.TriggerEnter:Zone"), 0);
    // One step after the new radius and two after the new scale: a rebuilt shape may not miss a
    // single stay.
    EXPECT_EQ(Count(lines, "Player.TriggerStay:Zone"), 3);
}

TEST_F(Contacts, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
    // This handler throws on every message, after Probe has recorded the line. The player must
    // still get its own enter, and the exception text must end up in the log.
    zone->GetComponent<Probe>()->react = [](Probe&, const std::string&, Collider2D*) {
        throw std::runtime_error("zone script broke");
    };
    PlacePlayer({0, 0});
    FixedStep(2);
    const Lines lines = Take();
    EXPECT_EQ(Count(lines, "Player.TriggerEnter:Zone"), 1);
    EXPECT_TRUE(log.Contains("zone script broke"));
}

} // namespace

// The guards' road in a room of their own: a guard on its round sees the player in its cone, chases,
// strikes and knocks him down, and the level reloads.
#include "tests/integration/PlayerRoom.h"

#include "engine/physics2d/Collision2D.h"
#include "game/gameplay/motion/GridPathMover.h"
#include "game/guards/EnemyManager.h"
#include "game/guards/GuardController.h"
#include "kits/behaviour/GraphOwner.h"

#include <algorithm>

namespace gloamwick::testing {
namespace {

// Directions of the blows in the order they were raised. It lives outside the fixture because the
// handler is a plain function, so each fixture must empty it before subscribing.
std::vector<Vector2> hits;
void NoteHit(Vector2 direction) {
    hits.push_back(direction);
}

class GuardRoom : public PlayerTestRoom {
  protected:
    GuardRoom() : PlayerTestRoom("guard-room") {
        hits.clear();
        GameEvents::add_PlayerHit(&NoteHit);
        Step(30); // the grid is scanned, the guard stands at its post facing down
    }
    ~GuardRoom() override { GameEvents::remove_PlayerHit(&NoteHit); }

    // Looked up by name on every call, so after a reload it gives the new level's guard. A
    // reference kept across the reload would dangle.
    GridPathMover& Warden() { return *engine::GameObject::Find("Warden")->GetComponent<GridPathMover>(); }
    std::string State() { return Warden().StateName(); }
    GuardController& Controller() { return *Warden().GetComponent<GuardController>(); }
    engine::Rigidbody2D& GuardBody() { return *Warden().GetComponent<engine::Rigidbody2D>(); }
    // The guard bumps into the player (as the physics reports a contact).
    void Touch() {
        // The contact is built by hand and given straight to the controller, so the two bodies
        // need not overlap.
        engine::Collision2D contact(Player().GetComponent<engine::PolygonCollider2D>(),
                                    Warden().GetComponent<engine::CircleCollider2D>(), Vector2(0, 0), {});
        Controller().OnCollisionEnter2D(&contact);
    }
    // Gives up silently after 240 frames, so a caller must check that hits is not empty before
    // reading its front.
    void WaitForHit() {
        for (int frames = 0; hits.empty() && frames < 240; ++frames)
            Step();
    }
};

TEST_F(GuardRoom, TouchingTheVisiblePlayerFreezesTheGuardAndStrikesWithoutADirectionWhenSoFlagged) {
    Controller().DirectionlessHit = true;
    const engine::Vector3 guard = Warden().Position();
    // The guard faces down, so a player to its right and slightly above is outside the cone. The
    // distance is about 3.16, the root of 9 + 1, which is also beyond the catch distance of 3: the
    // touch has to do the catching.
    StandAt({guard.x + 3.0f, guard.y + 1.0f}); // beside the guard, out of its cone
    Touch();
    // No frame is stepped after the touch, so the freeze, the catch and the change of state must
    // all happen inside the collision callback.
    EXPECT_EQ(GuardBody().bodyType(), engine::RigidbodyType2D::Static);
    EXPECT_FALSE(PlayerController::IsActive());
    EXPECT_EQ(State(), GuardController::StrikeName);
    WaitForHit();
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), Vector2(0, 0));
}

TEST_F(GuardRoom, TouchingAHiddenPlayerNeitherFreezesTheGuardNorCatchesHim) {
    const engine::Vector3 guard = Warden().Position();
    // The same offset as in the test of the visible player, so that hiding decides the different
    // outcome.
    StandAt({guard.x + 3.0f, guard.y + 1.0f});
    Player().EnterExit(true); // as a hiding spot hides him
    Step(2);
    ASSERT_TRUE(PlayerController::IsHidden());
    Touch();
    EXPECT_NE(GuardBody().bodyType(), engine::RigidbodyType2D::Static) << "the guard walks on";
    EXPECT_EQ(State(), "Patrol") << "no catch";
}

TEST_F(GuardRoom, AGuardThatSeesThePlayerFromAStandstillRunsAtHimAndCatchesOnlyWithinReach) {
    const engine::Vector3 guard = Warden().Position();
    StandAt({guard.x, guard.y - 3.6f}); // in the cone, beyond the catch distance of 3
    // Negative means not caught yet. A magnitude is never negative, so the first measured distance
    // also ends the loop.
    float distance = -1.0f;
    for (int frames = 0; frames < 240 && distance < 0.0f; ++frames) {
        Step();
        if (!PlayerController::IsActive()) {
            const engine::Vector3 at = Warden().Position();
            // Measured in the first frame that finds the player inactive, before the guard can
            // move any further.
            distance = (Vector2(at.x, at.y) - Body().position()).magnitude();
        }
    }
    ASSERT_GE(distance, 0.0f) << "caught; state " << State();
    EXPECT_LE(distance, 3.0f) << "the guard ran at him first";
    // From 3.6 down to a reach of 3 the guard has to cover at least 0.6, so 0.5 leaves a small
    // margin.
    EXPECT_LT(Warden().Position().y, guard.y - 0.5f) << "it left its post";
}

TEST_F(GuardRoom, APlayerWhoHidesIsLookedForWhereHeWasLastSeenAndTheGuardRaisesTheAlarmThere) {
    const engine::Vector3 guard = Warden().Position();
    const Vector2 place(guard.x, guard.y - 3.8f); // in the cone, beyond reach
    // Facing right differs from the guard's own downward facing, so the later check of its facing
    // can't pass merely because it never turned.
    Motor().PlaceAt(FacingDirection::Right, engine::Vector3(place.x, place.y, 0.0f)); // looking east
    int frames = 0;
    while (State() != "Chase" && frames++ < 60)
        Step();
    ASSERT_EQ(State(), "Chase");
    // He hides where he stands, as a hiding spot hides him.
    Player().EnterExit(true);
    GameEvents::RaiseHidingChanged(true, nullptr);
    // Emptied here so that a noise found below was made after the player hid.
    HubLog::Get().noises.clear();
    frames = 0;
    while (EnemyManager::Instance()->IsRegistered(&Warden()) && frames++ < 600)
        Step();
    ASSERT_FALSE(EnemyManager::Instance()->IsRegistered(&Warden())) << "the chase ended; " << State();
    EXPECT_TRUE(PlayerController::IsActive()) << "a hidden player is not caught";
    const engine::Vector3 at = Warden().Position();
    EXPECT_LT((Vector2(at.x, at.y) - place).magnitude(), 1.0f) << "the guard went to his last place";
    // The expected facing is read from the behaviour tree's blackboard, where the last sight of
    // the player is kept.
    const engine::Vector3 facing =
        Warden().TreeOwner->blackboard().GetValue<engine::Vector3>("LastSeenFacing");
    EXPECT_EQ(Warden().Facing, Vector2(facing.x, facing.y)) << "and stands facing his last seen way";
    // The alarm is told from other noises by its logged value, exactly 3.
    EXPECT_NE(std::find(HubLog::Get().noises.begin(), HubLog::Get().noises.end(), 3.0f),
              HubLog::Get().noises.end())
        << "the alarm";
    frames = 0;
    while (State() != "Patrol" && frames++ < 600)
        Step();
    EXPECT_EQ(State(), "Patrol") << "back on its round after the search";
}

TEST_F(GuardRoom, AGuardThatCatchesOnSightStopsFaceToFaceAndEarnsThatAchievement) {
    Controller().CatchesOnSight = true;
    const engine::Vector3 guard = Warden().Position();
    Body().SetPosition({guard.x, guard.y - 3.8f}); // beyond reach: the sight alone catches
    int frames = 0;
    while (PlayerController::IsActive() && frames++ < 60)
        Step();
    ASSERT_FALSE(PlayerController::IsActive()) << "caught on sight; " << State();
    const engine::Vector3 at = Warden().Position();
    // Still more than 3 apart, so it was not the reach that caught him.
    EXPECT_GT((Vector2(at.x, at.y) - Body().position()).magnitude(), 3.0f);
    Step(30);
    EXPECT_EQ(Reported("FaceToFace"), 1);
}

TEST_F(GuardRoom, SeenChasedCaughtKnockedDownAndTheLevelReloads) {
    EXPECT_EQ(State(), "Patrol");
    // Kept only to compare addresses; the reload replaces this player, so it must not be
    // dereferenced afterwards.
    const PlayerController* before = &Player();
    // 2.9 units straight below the guard, inside its cone and in reach.
    const engine::Vector3 guard = Warden().Position();
    StandAt({guard.x, guard.y - 2.9f});
    int frames = 0;
    while (hits.empty() && frames++ < 240)
        Step();
    ASSERT_FALSE(hits.empty()) << "the guard struck; state " << State();
    // The guard looks down, so the blow is (0, -1), pointing from the guard towards the player.
    EXPECT_EQ(hits.front(), Vector2(0, -1)) << "the blow comes from the guard's facing";
    EXPECT_FALSE(PlayerController::IsActive()) << "caught";

    frames = 0;
    while (HubLog::Get().downs == 0 && frames++ < 600)
        Step();
    EXPECT_EQ(HubLog::Get().downs, 1);
    // The knockdown is logged before the new level is in place, so a few frames pass before the
    // objects are looked up again.
    Step(5);
    EXPECT_NE(&Player(), before) << "the level was loaded again";
    EXPECT_TRUE(EnemyManager::Instance()->Chasers.empty()) << "the registry starts empty";
    EXPECT_EQ(State(), "Patrol");
}

} // namespace
} // namespace gloamwick::testing

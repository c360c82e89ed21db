// The player in the test room, from the real prefab and art, headless: the stick walks and turns him,
// his noises reach the hub with the radius the guards will hear, a guard's blow knocks him down and
// the level is loaded again, and a passage moves him. The pictures of him facing each way are kept
// as artefacts in the test's folder (player-facings/).
#include "tests/integration/PlayerRoom.h"

namespace gloamwick::testing {
namespace {

// The controls round each axis of the stick once it is beyond the threshold; the player walks at walk
// speed in the direction that gives, turned to it.
TEST_F(PlayerTestRoom, TheRoundedStickWalksAndTurnsThePlayerAtWalkSpeed) {
    struct Case {
        Vector2 stick;
        Vector2 direction;
        bool counts; // the controls take it as move input
    };
    const Case cases[] = {
        {{0.25f, 0}, {0, 0}, false},  // exactly the threshold: no input
        {{0.2501f, 0}, {0, 0}, true}, // beyond it, but each axis rounds: 0.2501 gives 0
        {{0.5f, 0.9f}, {0, 1}, true}, // 0.5 rounds to the even 0
        {{0.7f, 0.7f}, {1, 1}, true},
    };
    for (const Case& c : cases) {
        StandAt(Vector2(0, -1));
        const Vector2 start = Body().position();
        input_->Stick(c.stick.x, c.stick.y);
        HubLog::Get().moveUpdates = 0;
        Step(60);
        const std::string what =
            "stick (" + std::to_string(c.stick.x) + ", " + std::to_string(c.stick.y) + ")";
        EXPECT_EQ(Controls().MoveDirection, c.direction) << what;
        EXPECT_EQ(HubLog::Get().moveUpdates > 0, c.counts) << what;
        if (c.direction == Vector2(0, 0)) {
            EXPECT_EQ(Body().velocity(), Vector2(0, 0)) << what;
            EXPECT_EQ(Body().position(), start) << what;
            EXPECT_FALSE(Animator().IsMoving()) << what;
            continue;
        }
        EXPECT_NEAR(Body().velocity().magnitude(), Motor().WalkSpeed, 0.05f) << what;
        EXPECT_TRUE(Near(Body().velocity().normalized(), c.direction.normalized())) << what;
        EXPECT_EQ(Animator().Direction, c.direction) << what;
        EXPECT_TRUE(Animator().IsMoving()) << what;
        EXPECT_EQ(Animator().Current->AnimationName(), "walk") << what;
    }
}

TEST_F(PlayerTestRoom, EachFacingShowsItsOwnSkeletonAndTheCleaningOutlineFollowsIt) {
    struct Case {
        FacingDirection facing;
        const char* skeleton;
        bool mirrored;
    };
    const Case cases[] = {
        {FacingDirection::Up, "Skeleton Up", false},
        {FacingDirection::UpRight, "Skeleton Up Right", false},
        {FacingDirection::Right, "Skeleton Right", false},
        {FacingDirection::DownRight, "Skeleton Down Right", false},
        {FacingDirection::Down, "Skeleton Down", false},
        {FacingDirection::DownLeft, "Skeleton Down Right", true},
        {FacingDirection::Left, "Skeleton Right", true},
        {FacingDirection::UpLeft, "Skeleton Up Right", true},
    };
    fs::create_directories("player-facings");
    for (const Case& c : cases) {
        StandAt(Vector2(0, -1));
        const Vector2 step = GameDirection::ToVector(c.facing);
        input_->Stick(step.x, step.y);
        Step(12);
        const std::string what = "facing " + std::to_string(static_cast<int>(c.facing));
        skeleton::SkeletonAnimation& shown = *Animator().Current;
        EXPECT_EQ(shown.gameObject()->name(), c.skeleton) << what;
        EXPECT_EQ(shown.skeleton()->FlipX(), c.mirrored) << what;
        // Walking leaves the outline of no facing; cleaning gives the facing's own, with the mop.
        EXPECT_EQ(Outline(), Player().ColliderPaths[8].Normal) << what;
        EXPECT_TRUE(engine::Screenshots::Capture("player-facings/" +
                                                 std::to_string(static_cast<int>(c.facing)) + ".png"))
            << what;
        input_->Trigger(engine::GamepadAxis::RightTrigger, 1.0f);
        Step(3);
        EXPECT_TRUE(In<PlayerCleaningState>()) << what;
        EXPECT_EQ(Outline(), Player().ColliderPaths[static_cast<int>(c.facing)].Cleaning) << what;
        EXPECT_EQ(Player().ToolTransform->localPosition(),
                  engine::Vector3(Player().ToolOffsets[static_cast<int>(c.facing)].Offset))
            << what;
        input_->Trigger(engine::GamepadAxis::RightTrigger, 0.0f);
        Step(3);
        EXPECT_TRUE(In<PlayerDefaultState>()) << what;
        EXPECT_EQ(Outline(), Player().ColliderPaths[8].Normal) << what;
        EXPECT_EQ(Player().ToolTransform->localPosition(), engine::Vector3(0, 0, 0)) << what;
    }
}

TEST_F(PlayerTestRoom, NoisesCarryTheRadiusTimesTheClampedMultiplier) {
    const float base = Motor().NoiseRadius;
    const float clean = base * (1.0f + Motor().CleaningNoiseBonus);
    auto noises = [] { return HubLog::Get().noises; };
    using Noises = std::vector<float>;

    // Setting off in a new direction: the turn (still standing when it is read) and the start.
    StandAt(Vector2(0, -1));
    input_->Stick(1, 0);
    Step(2);
    EXPECT_EQ(noises(), (Noises{base, base})) << "turn and movement start";
    // Setting off the way he already faces: the start alone.
    StandAt(Vector2(0, -1));
    input_->Stick(1, 0);
    Step(2);
    EXPECT_EQ(noises(), Noises{base}) << "movement start";

    // Steps: one noise on each footfall of the walk (two a half second).
    Step(30);
    EXPECT_GE(noises().size(), 3u) << "step events";
    for (float radius : noises())
        EXPECT_FLOAT_EQ(radius, base);

    // A turn while standing.
    StandAt(Vector2(0, -1));
    GameEvents::RaiseGuardReachedPlayer(Vector2(-1, 0));
    EXPECT_EQ(noises(), Noises{base}) << "facing change while standing";

    // Cleaning starts with the stick held: a noise with the cleaning bonus.
    StandAt(Vector2(0, -1));
    input_->Stick(1, 0);
    Step(2);
    HubLog::Get().noises.clear();
    input_->Trigger(engine::GamepadAxis::RightTrigger, 1.0f);
    Step(1);
    ASSERT_FALSE(noises().empty());
    EXPECT_FLOAT_EQ(noises().front(), clean) << "cleaning start";
    input_->Trigger(engine::GamepadAxis::RightTrigger, 0.0f);
    input_->Stick(0, 0);
    Step(2);

    // Leaving a hiding spot: one noise.
    StandAt(Vector2(0, -1));
    PlayerController::SetHidden(true);
    GameEvents::RaiseHidingChanged(true, nullptr);
    Step(5);
    EXPECT_TRUE(noises().empty()) << "hidden";
    PlayerController::SetHidden(false);
    GameEvents::RaiseHidingChanged(false, nullptr);
    EXPECT_EQ(noises(), Noises{base}) << "leaving a spot";

    // The end of a teleport.
    StandAt(Vector2(0, -1));
    PlayerController::SetLocked(true);
    GameEvents::RaiseTeleportRequested(nullptr, engine::Vector3(2, -2, 0));
    Step(30);
    EXPECT_EQ(noises(), Noises{base}) << "end of teleport";

    // The rug's bonus while the player is on it, off again when he leaves it.
    StandAt(Vector2(-3, 1.5f));
    EXPECT_FLOAT_EQ(Motor().NoiseMultiplier(), 2.0f);
    GameEvents::RaiseGuardReachedPlayer(Vector2(1, 0));
    EXPECT_EQ(noises(), Noises{base * 2.0f}) << "on the rug";
    StandAt(Vector2(0, -1));
    EXPECT_FLOAT_EQ(Motor().NoiseMultiplier(), 1.0f);
}

// A bonus taken off after the multiplier hit its ceiling must not leave the player quieter than
// before it was added.
TEST_F(PlayerTestRoom, LeavingABonusAfterTheCeilingRestoresTheMultiplier) {
    Motor().MaxNoiseMultiplier = 2.5f;
    StandAt(Vector2(-3, 1.5f)); // on the rug: 2
    EXPECT_FLOAT_EQ(Motor().NoiseMultiplier(), 2.0f);
    input_->Trigger(engine::GamepadAxis::RightTrigger, 1.0f);
    Step(2); // cleaning: 3, read as 2.5
    EXPECT_FLOAT_EQ(Motor().NoiseMultiplier(), 2.5f);
    input_->Trigger(engine::GamepadAxis::RightTrigger, 0.0f);
    Step(2);
    EXPECT_FLOAT_EQ(Motor().NoiseMultiplier(), 2.0f);
    StandAt(Vector2(0, -1));
    EXPECT_FLOAT_EQ(Motor().NoiseMultiplier(), 1.0f);
}

// Configured speeds outside the motor's range are clamped once, so cleaning that wipes nothing gives
// the walking speed back.
TEST_F(PlayerTestRoom, CleaningWithoutWipingWalksAtWalkSpeedEvenWithAnOutOfRangeCleaningSpeed) {
    Motor().CleaningSpeed = 70.0f; // before the motor starts
    Step(1);
    EXPECT_FLOAT_EQ(Motor().CleaningSpeed, Motor().MaxSpeed);
    StandAt(Vector2(0, -1));
    input_->Stick(1, 0);
    input_->Trigger(engine::GamepadAxis::RightTrigger, 1.0f);
    Step(2);
    ASSERT_TRUE(In<PlayerCleaningState>());
    EXPECT_FLOAT_EQ(Motor().Speed, Motor().WalkSpeed);
}

TEST_F(PlayerTestRoom, AGuardsBlowKnocksThePlayerDownOnceAndTheLevelIsLoadedAgain) {
    StandAt(Vector2(0, -1));
    PlayerController* first = &Player();
    first->OnCaught();
    EXPECT_TRUE(Controls().IsInputBlocked());
    GameEvents::RaisePlayerHit(Vector2(0, 1));
    GameEvents::RaisePlayerHit(Vector2(1, 0)); // ignored
    EXPECT_EQ(first->HitDirection, Vector2(0, 1));
    auto* fallen = first->GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(fallen, nullptr);
    EXPECT_EQ(fallen->offset(), Vector2(0, 1));
    EXPECT_FLOAT_EQ(fallen->radius(), 1.0f);
    EXPECT_EQ(Animator().Current->AnimationName(), "knockdown");
    EXPECT_TRUE(Animator().IsLocked());
    Step(10);
    EXPECT_GT(Body().position().y, -1.0f + 0.05f) << "shoved along the blow";
    Step(10); // 20 frames: a third of a second
    EXPECT_EQ(HubLog::Get().downs, 0);
    Step(4);
    EXPECT_EQ(HubLog::Get().downs, 1);
    Step(30);
    EXPECT_EQ(HubLog::Get().downs, 1);
    // The level came back with a fresh player in play, and the input taken at the catch is back.
    PlayerController* again = &Player();
    EXPECT_NE(again, first);
    EXPECT_TRUE(PlayerController::IsActive());
    EXPECT_FALSE(Controls().IsInputBlocked());
    EXPECT_TRUE(In<PlayerDefaultState>());
    input_->Stick(1, 0);
    Step(30);
    EXPECT_GT(Body().velocity().x, 1.0f) << "the reloaded level takes the stick";
}

TEST_F(PlayerTestRoom, ABlowTowardsANearWallSetsThePlayerBackInsteadOfShovingHimIntoIt) {
    StandAt(Vector2(4.5f, -1)); // the right wall's face is 0.75 away
    GameEvents::RaisePlayerHit(Vector2(1, 0));
    EXPECT_TRUE(Near(Body().position(), Vector2(3.0f, -1), 0.01f));
    Step(10);
    EXPECT_LT(Body().position().x, 3.0f) << "pushed gently away from the wall";
}

TEST_F(PlayerTestRoom, APassageMovesTheLockedPlayerOutOfSightForMoreThanAThirdOfASecond) {
    StandAt(Vector2(0, -1));
    PlayerController::SetLocked(true);
    GameEvents::RaiseTeleportRequested(nullptr, engine::Vector3(-2, 2, 0));
    EXPECT_TRUE(In<PlayerTeleportState>());
    EXPECT_EQ(Body().position(), Vector2(-2, 2));
    EXPECT_FALSE(Animator().Current->meshRenderer()->enabled());
    input_->Stick(1, 0);
    Step(20);
    EXPECT_EQ(HubLog::Get().teleportsFinished, 0);
    EXPECT_EQ(Body().position(), Vector2(-2, 2)) << "a locked player does not move";
    Step(3);
    EXPECT_EQ(HubLog::Get().teleportsFinished, 1);
    EXPECT_FALSE(PlayerController::IsLocked());
    EXPECT_TRUE(In<PlayerDefaultState>());
    EXPECT_TRUE(Animator().Current->meshRenderer()->enabled());
}

TEST_F(PlayerTestRoom, AtTimeScaleZeroNeitherTheFallNorThePassageEnds) {
    StandAt(Vector2(0, -1));
    engine::Time::SetTimeScale(0.0f);
    PlayerController::SetLocked(true);
    GameEvents::RaiseTeleportRequested(nullptr, engine::Vector3(-2, 2, 0));
    Step(60);
    EXPECT_EQ(HubLog::Get().teleportsFinished, 0);
    engine::Time::SetTimeScale(1.0f);
    Step(30);
    EXPECT_EQ(HubLog::Get().teleportsFinished, 1);

    engine::Time::SetTimeScale(0.0f);
    GameEvents::RaisePlayerHit(Vector2(0, 0));
    EXPECT_EQ(Animator().Current->AnimationName(), "carry_idle") << "the fall without a direction";
    Step(60);
    EXPECT_EQ(HubLog::Get().downs, 0);
    engine::Time::SetTimeScale(1.0f);
    Step(30);
    EXPECT_EQ(HubLog::Get().downs, 1);
}

} // namespace
} // namespace gloamwick::testing

// The player's states in the test room: hiding, walking over stains, carrying, the exit, and what
// the guards ask of him (can he be seen from here?), with the achievements they lead to.
#include "engine/physics2d/Physics2D.h"
#include "game/gameplay/player/CarriedObjectHolder.h"
#include "game/gameplay/player/HideExitMarker.h"
#include "game/gameplay/player/IEnemyManager.h"
#include "game/gameplay/player/PlayerActionInput.h"
#include "game/gameplay/player/UseAction.h"
#include "tests/integration/PlayerRoom.h"

namespace gloamwick::testing {
namespace {

// The guards' registry as the player's side sees it, with its answer set by the test.
class WatchingGuards final : public engine::MonoBehaviour, public IEnemyManager {
  public:
    bool seen = false;
    // Counts the calls only; nobody is moved.
    int respreads = 0;
    bool IsPlayerSeen() const override { return seen; }
    void RespreadAroundTarget(GameEntity*) override { ++respreads; }
};

// A mop over a stain whenever the test says so.
class StainedTool final : public CleaningTool {
  public:
    bool overStain = false;
    bool IsOverStain() const override { return overStain; }
};

class PlayerStates : public PlayerTestRoom {
  protected:
    PlayerStates() {
        // Before the player starts, so that his controller finds these.
        guards =
            engine::Object::FindObjectOfType<GameManager>()->gameObject()->AddComponent<WatchingGuards>();
        // The prefab's tool is removed at once, not at the end of the frame, so that a search for
        // a CleaningTool can find only the new one. That one goes on the same object and so keeps
        // its place under the player.
        CleaningTool* tool = engine::Object::FindObjectOfType<CleaningTool>();
        engine::GameObject* toolObject = tool->gameObject();
        engine::Object::DestroyImmediate(tool);
        stained = toolObject->AddComponent<StainedTool>();
        Step(1);
    }

    // Does by hand what a hiding spot would. The flag is set before the event, so that listeners
    // already read the new state when they are told of it.
    void Hide() {
        PlayerController::SetHidden(true);
        GameEvents::RaiseHidingChanged(true, nullptr);
    }
    void Leave() {
        PlayerController::SetHidden(false);
        GameEvents::RaiseHidingChanged(false, nullptr);
    }

    // Both belong to their game objects, so they are good only while the scene is loaded.
    WatchingGuards* guards = nullptr;
    StainedTool* stained = nullptr;
};

TEST_F(PlayerStates, HidingStillsAndHidesThePlayerAndHeComesOutAtTheMarkerFacingIt) {
    StandAt(Vector2(0, -1));
    HideExitMarker& marker = *Motor().ExitMarker;
    Hide();
    EXPECT_TRUE(In<PlayerHiddenState>());
    EXPECT_TRUE(Motor().IsStopped());
    EXPECT_TRUE(marker.gameObject()->activeSelf());
    EXPECT_FALSE(Animator().Current->meshRenderer()->enabled());
    EXPECT_FALSE(Player().GetComponent<UseAction>()->enabled());
    EXPECT_FALSE(Player().CanBeSeenFrom(Vector2(0, -3)));
    // The marker is given relative to the player, and the facing is what each axis rounds to. For
    // the last case 0.866 gives 1 and 0.5 gives 0, so he faces right.
    struct Case {
        Vector2 marker;
        Vector2 facing;
    };
    // The way out is rounded half to even: 30 degrees above the right is still right.
    const Case cases[] = {{{1, 0}, {1, 0}}, {{1, 1}, {1, 1}}, {{0.8660254f, 0.5f}, {1, 0}}};
    for (const Case& c : cases) {
        StandAt(Vector2(0, -1));
        Hide();
        // He stands at y = -1, so the offset is shifted down by one: (1, 1) puts the marker at (1,
        // 0) in the room.
        marker.transform()->SetPosition(engine::Vector3(c.marker.x, c.marker.y - 1, 0));
        // Read before he leaves, because that switches the marker off and he must land on this
        // very spot.
        const engine::Vector3 at = marker.transform()->position();
        Leave();
        EXPECT_EQ(Animator().Direction, c.facing);
        EXPECT_TRUE(Near(Player().transform()->position(), Vector2(at.x, at.y), 0.001f));
        EXPECT_FALSE(Motor().IsStopped());
        EXPECT_TRUE(Animator().Current->meshRenderer()->enabled());
        EXPECT_FALSE(marker.gameObject()->activeSelf());
    }
}

// The hide that nobody sees costs nothing. Of the seven that follow, five bring the count from 5
// to 0 and the last two must neither take it below zero nor report again.
TEST_F(PlayerStates, TheFifthHideUnderAGuardsEyeReportsTheAchievementOnce) {
    Hide();
    Leave();
    EXPECT_EQ(Player().HidesWhileSeenLeft, 5) << "nobody saw him";
    guards->seen = true;
    for (int hide = 1; hide <= 7; ++hide) {
        Hide();
        Leave();
    }
    EXPECT_EQ(Player().HidesWhileSeenLeft, 0);
    Step(2);
    EXPECT_EQ(Reported("HiddenInSight"), 1);
}

TEST_F(PlayerStates, WalkingOverStainsSpendsABudgetAndEveryExitAfterItRunsOutReports) {
    // One second to spend. The first walk takes some 33 frames, about 0.55 seconds, and leaves a
    // little under half a second.
    Player().OverStainTimeLeft = 1.0f;
    StandAt(Vector2(0, -1));
    stained->overStain = true;
    input_->Stick(1, 0);
    Step(3);
    EXPECT_TRUE(In<PlayerOverStainState>());
    EXPECT_FLOAT_EQ(Motor().Speed, Motor().OverStainSpeed);
    EXPECT_FLOAT_EQ(Motor().NoiseMultiplier(), 1.0f + Motor().OverStainNoiseBonus);
    EXPECT_EQ(Animator().Current->AnimationName(), "sneak");
    Step(30);
    stained->overStain = false;
    Step(2);
    EXPECT_TRUE(In<PlayerDefaultState>());
    EXPECT_FLOAT_EQ(Motor().Speed, Motor().WalkSpeed);
    EXPECT_FLOAT_EQ(Motor().NoiseMultiplier(), 1.0f);
    EXPECT_EQ(Reported("StainTimeout"), 0) << "half a second of the budget left";
    // The first round's 40 frames, two thirds of a second, use up what is left, so its exit
    // reports. The second starts with nothing and reports on its exit as well, which makes 2.
    for (int round = 0; round < 2; ++round) {
        stained->overStain = true;
        Step(40);
        stained->overStain = false;
        Step(2);
    }
    EXPECT_EQ(Reported("StainTimeout"), 2);
}

TEST_F(PlayerStates, APassageBegunInSightReportsWhenAGuardStillSeesHimAFifthOfASecondLater) {
    guards->seen = true;
    // Locked by hand, since the event alone is raised here and no passage does it. The end of a
    // passage unlocks him, so the second one needs it again.
    PlayerController::SetLocked(true);
    GameEvents::RaiseTeleportRequested(nullptr, engine::Vector3(-2, 2, 0));
    Step(23); // out again
    // The waits below are counted from his coming out, so there is no point in going on if he is
    // still inside.
    ASSERT_TRUE(In<PlayerDefaultState>());
    // 8 frames are 0.13 seconds, short of the fifth; the next 8 make 0.27, past it.
    Step(8);
    EXPECT_EQ(Reported("Seen"), 0) << "not before the fifth of a second";
    Step(8);
    EXPECT_EQ(Reported("Seen"), 1);

    guards->seen = true;
    PlayerController::SetLocked(true);
    GameEvents::RaiseTeleportRequested(nullptr, engine::Vector3(0, -1, 0));
    Step(23);
    // The guard looks away once he is out but before the fifth of a second is over. The 20 frames
    // that follow are well beyond it, and the count stays at 1.
    guards->seen = false;
    Step(20);
    EXPECT_EQ(Reported("Seen"), 1) << "nobody saw him come out";
}

TEST_F(PlayerStates, TheGuardsSeeHimOnlyInPlayWithNoWallBetween) {
    StandAt(Vector2(3.5f, 0)); // below the pillar
    EXPECT_TRUE(Player().CanBeSeenFrom(Vector2(0, 0)));
    EXPECT_FALSE(Player().CanBeSeenFrom(Vector2(3.5f, 3.5f))) << "the pillar is in the way";
    struct Case {
        const char* what;
        // Plain function pointers are enough, as the lambdas capture nothing. Only invisibility
        // belongs to the player object; the other three are static switches, and being caught is
        // the active flag turned round.
        void (*set)(PlayerController&, bool);
    };
    const Case cases[] = {
        {"invisible", [](PlayerController& p, bool on) { p.SetInvisible(on); }},
        {"hidden", [](PlayerController&, bool on) { PlayerController::SetHidden(on); }},
        {"locked", [](PlayerController&, bool on) { PlayerController::SetLocked(on); }},
        {"caught", [](PlayerController&, bool on) { PlayerController::SetActive(!on); }},
    };
    // One condition at a time goes on and off again, so each is shown to hide him by itself and to
    // leave nothing behind for the next.
    for (const Case& c : cases) {
        c.set(Player(), true);
        EXPECT_FALSE(Player().CanBeSeenFrom(Vector2(0, 0))) << c.what;
        c.set(Player(), false);
        EXPECT_TRUE(Player().CanBeSeenFrom(Vector2(0, 0))) << c.what;
    }
}

TEST_F(PlayerStates, WhileCarryingTheOutlineWaitsForTheNextTurnAndReturnsWhenHePutsItDown) {
    StandAt(Vector2(0, -1));
    // He must already face right before he takes the load, so that picking it up is not itself a
    // turn.
    input_->Stick(1, 0);
    Step(5);
    auto* load = engine::GameObject::Create("Box")->AddComponent<CarriableObject>();
    CarriedObjectHolder& holder = *Player().GetComponent<CarriedObjectHolder>();
    // Called directly, without the carry button or the sensor, so that only the holder's own
    // effect is seen.
    holder.Hold(load);
    EXPECT_EQ(Player().Facing, FacingDirection::Right);
    // Slot 8 comes after the eight facings and is the outline for none of them; slot 0, expected
    // below, is the one for up.
    EXPECT_EQ(Outline(), Player().ColliderPaths[8].Normal) << "not before a turn";
    input_->Stick(0, 1);
    Step(3);
    EXPECT_EQ(Outline(), Player().ColliderPaths[0].Normal);
    // Cleaning is refused while he carries.
    input_->Trigger(engine::GamepadAxis::RightTrigger, 1.0f);
    Step(3);
    EXPECT_TRUE(In<PlayerDefaultState>());
    input_->Trigger(engine::GamepadAxis::RightTrigger, 0.0f);
    holder.Release(true);
    // No frame lies between the release and these checks: the outline and the facing must go back
    // within the call.
    EXPECT_EQ(Outline(), Player().ColliderPaths[8].Normal);
    EXPECT_EQ(Player().Facing, FacingDirection::None);
}

TEST_F(PlayerStates, AtTheExitThePlayerStopsAndHisButtonsGoQuiet) {
    StandAt(Vector2(0, -1));
    Player().EnterExit(true);
    EXPECT_TRUE(In<PlayerExitState>());
    EXPECT_TRUE(Motor().IsStopped());
    EXPECT_TRUE(PlayerController::IsHidden());
    EXPECT_FALSE(Animator().Current->meshRenderer()->enabled());
    EXPECT_FALSE(Player().GetComponent<PlayerActionInput>()->enabled());
    // A full stick for a third of a second must neither move him nor raise a noise. StandAt
    // emptied the log, so any entry would come from the exit.
    input_->Stick(1, 0);
    Step(20);
    EXPECT_EQ(Body().velocity(), Vector2(0, 0));
    EXPECT_TRUE(HubLog::Get().noises.empty());
}

TEST_F(PlayerStates, AScriptedPoseFacesLeft) {
    Player().PlayPose();
    EXPECT_EQ(Animator().Current->AnimationName(), "pose");
    // There is no left skeleton: left is the right one mirrored, hence the flip checked next.
    EXPECT_EQ(Animator().Current->gameObject()->name(), "Skeleton Right");
    EXPECT_TRUE(Animator().Current->skeleton()->FlipX());
}

TEST_F(PlayerStates, MovingUnderInputAsksTheChasersToSpreadAgain) {
    StandAt(Vector2(0, -1));
    input_->Stick(1, 0);
    Step(10);
    // Asked for again and again while he moves, not once at the start. Half of the ten frames is
    // enough, which leaves room for the first ones, when he is only setting off.
    EXPECT_GE(guards->respreads, 5);
}

} // namespace
} // namespace gloamwick::testing

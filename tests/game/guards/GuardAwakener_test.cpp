// The guard in reserve: the awakener's rest, ready and awake, the wake that starts its guard and
// calls out, and the walls that fall.
#include "tests/game/guards/GuardWorld.h"

#include "engine/Debug.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/player/PlayerController.h"
#include "kits/skeleton/SkeletonAnimation.h"
#include "kits/skeleton/SkeletonData.h"

#include <filesystem>

using namespace engine;
using namespace gloamwick;

namespace {

// Sets up a guard whose state machine is stopped and a post with a trigger and a skeleton figure,
// whose current animation shows the awakener's state. The tests then make the post ready, let the
// pack chase and call the trigger handler.
class Awakener : public gloamwick::testing::GuardWorld {
  protected:
    Awakener() {
        // The recursive copy below creates its target folder but not the folder above it, so "art"
        // has to exist first.
        std::filesystem::create_directories(root / "art");
        std::filesystem::copy(std::filesystem::path(GLOAMWICK_SOURCE_DIR) / "content/art/guard",
                              root / "art/guard", std::filesystem::copy_options::recursive);
        sleeper = MakeGuard({2.5f, 2.5f});
        Machine(sleeper).StopBehaviour(); // in reserve
        voice = sleeper->gameObject()->AddComponent<AudioSource>();
        Of(sleeper)->Voice = voice;

        GameObject* post = At("Reserve Post", {2.5f, 2.5f});
        // The post stays inactive until the guard, the state machine, the clip and the area are
        // set, so the awakener wakes up complete.
        post->SetActive(false);
        trigger = post->AddComponent<BoxCollider2D>();
        trigger->SetIsTrigger(true);
        GameObject* figure = Make("Figure", post->transform());
        figure->AddComponent<MeshFilter>();
        figure->AddComponent<MeshRenderer>();
        skeleton = figure->AddComponent<skeleton::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset(
            Resources::Load<skeleton::SkeletonData>("art/guard/guard_down.skeleton"));
        skeleton->SetInitialSkinName("guard");
        skeleton->SetAnimationName(GuardAwakener::RestAnimation);
        awakener = post->AddComponent<GuardAwakener>();
        awakener->Guard = Of(sleeper);
        awakener->StateMachine = &Machine(sleeper);
        // 2205 samples at 22050 per second make a clip of a tenth of a second.
        awakener->WakeClip = AudioClip::Create("wake", 2205, 1, 22050);
        // The area spans x 6 to 7 and y 4 to 7, which holds the whole 0.8 by 2.8 wall that the
        // second test builds around the same centre.
        awakener->Area = Bounds(Vector3(6.5f, 5.5f, 0), Vector3(1, 3, 0));
        post->SetActive(true);
        Step();
    }
    // Whether the player is active is static state and would otherwise carry over into the next
    // test.
    ~Awakener() override { PlayerController::SetActive(false); }
    static GuardController* Of(GridPathMover* guard) { return guard->GetComponent<GuardController>(); }
    // Calls the handler directly, so no physics step is needed and the outcome rests on the
    // awakener's own conditions.
    void Enters() { awakener->OnTriggerEnter2D(sleeper->GetComponent<CircleCollider2D>()); }
    // Another guard chasing in the pack.
    void PackChases() {
        GridPathMover* chaser = MakeGuard({7.5f, 1.5f});
        // The state is entered before the registration, so the registry holds a guard that is
        // already chasing.
        Enter(chaser, "Chase");
        enemies->Register(chaser);
    }

    GridPathMover* sleeper = nullptr;
    AudioSource* voice = nullptr;
    BoxCollider2D* trigger = nullptr;
    skeleton::SkeletonAnimation* skeleton = nullptr;
    GuardAwakener* awakener = nullptr;
};

// Adds the conditions one at a time: an active player without a chase, then a chase without an
// active player, and only then both. The first two entries must leave the post ready and its guard
// stopped.
TEST_F(Awakener, AReadyPostWakesItsGuardOnlyWhileThePackChasesAnActivePlayer) {
    EXPECT_FALSE(trigger->enabled()) << "at rest";
    awakener->Ready();
    EXPECT_EQ(skeleton->AnimationName(), GuardAwakener::ReadyAnimation);
    EXPECT_TRUE(trigger->enabled());

    PlayerController::SetActive(true);
    Enters();
    EXPECT_EQ(skeleton->AnimationName(), GuardAwakener::ReadyAnimation) << "nobody chases yet";
    PackChases();
    PlayerController::SetActive(false);
    Enters();
    EXPECT_EQ(skeleton->AnimationName(), GuardAwakener::ReadyAnimation) << "the player is caught already";
    EXPECT_FALSE(Machine(sleeper).isRunning());

    PlayerController::SetActive(true);
    Enters();
    EXPECT_EQ(skeleton->AnimationName(), GuardAwakener::AwakeAnimation);
    // The trigger goes off with the waking, so the post offers no further entry.
    EXPECT_FALSE(trigger->enabled());
    EXPECT_TRUE(Machine(sleeper).isRunning());
    EXPECT_EQ(Machine(sleeper).currentStateName(), GuardController::StartStateName);
    // The wake call on the guard's voice, a tenth of a second late.
    ASSERT_NE(voice->clip(), nullptr);
    EXPECT_EQ(voice->clip()->name(), "wake");
    EXPECT_TRUE(voice->isPlaying());
}

TEST_F(Awakener, WhenTheWallsFallItRefreshesTheGridOverItsAreaOnceAndRests) {
    auto* wall = Box("Wall", {6.5f, 5.5f}, {0.8f, 2.8f}, kObstacleLayer);
    astar->Scan();
    ASSERT_FALSE(Graph().Walkable(Graph().IndexOf(6, 5)));
    awakener->Ready();
    PackChases();
    PlayerController::SetActive(true);
    Enters();
    ASSERT_EQ(skeleton->AnimationName(), GuardAwakener::AwakeAnimation);

    Object::Destroy(wall->gameObject());
    Step();
    // The wall is gone but the grid does not know it yet. This confirms that the refresh below
    // comes from the awakener and not from the destruction itself.
    ASSERT_FALSE(Graph().Walkable(Graph().IndexOf(6, 5)));
    // Capturing starts only now, so the single line expected below cannot be mixed up with
    // anything logged during the setup.
    LogCapture log;
    GameEvents::RaiseDestroyWallsRequested();
    Step(2);
    EXPECT_TRUE(Graph().Walkable(Graph().IndexOf(6, 5))) << "the grid knows the wall is gone";
    EXPECT_EQ(skeleton->AnimationName(), GuardAwakener::RestAnimation);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines().front().text.find("Reserve Post"), std::string::npos);
    // The awakener is back at rest after the first request, so a second one adds no line to the
    // log.
    GameEvents::RaiseDestroyWallsRequested();
    EXPECT_EQ(log.lines().size(), 1u) << "it listens for the walls only once awake";
}

} // namespace

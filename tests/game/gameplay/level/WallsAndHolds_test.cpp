// Level pieces that move with the story: a wall piece that falls on the guards' request and opens
// the way, props that play their two states on a skeleton, and a guard held through the opening
// conversation.
#include "tests/game/gameplay/level/TestSkeleton.h"
#include "tests/game/gameplay/motion/MoverWorld.h"

#include "engine/ProjectSettings.h"
#include "engine/content/SceneManager.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpriteRenderer.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoader.h"
#include "game/gameplay/level/AnimatedProp.h"
#include "game/gameplay/level/BreakableWallPiece.h"
#include "game/gameplay/level/GuardIntroHold.h"
#include "kits/behaviour/GraphOwner.h"
#include "kits/skeleton/AnimationState.h"
#include "kits/skeleton/SkeletonAnimation.h"
#include "kits/skeleton/SkeletonData.h"

using namespace gloamwick;
using engine::Vector2;

namespace {

// Drives three level pieces through game events and frame steps and reads the outcome from
// colliders, the path grid and skeleton tracks. The fixture puts the game manager and the scene
// loader on one persistent object, since the guard test sets the mode and the previous scene on
// them. The wall test needs the grid scanned after the wall is placed, and the guard test loads a
// scene before it makes its guards.
class WallsAndHolds : public gloamwick::testing::MoverWorld {
  protected:
    WallsAndHolds() {
        engine::GameObject* persistent = Make("Persistent");
        game = persistent->AddComponent<GameManager>();
        loader = persistent->AddComponent<SceneLoader>();
    }
    // Reads track 0, and gives an empty name when nothing plays there, so a comparison fails
    // instead of following a null entry.
    std::string Playing(const skeleton::SkeletonAnimation& animation) const {
        const skeleton::TrackEntry* entry = animation.state()->GetCurrent(0);
        return entry != nullptr ? entry->Animation().Name() : "";
    }

    GameManager* game = nullptr;
    SceneLoader* loader = nullptr;
};

} // namespace

TEST_F(WallsAndHolds, AWallPieceFallsOnceOnTheRequestOpensTheWayAndLiesFlatWhenDown) {
    engine::BoxCollider2D* wall = Box("Wall Piece", {4.5f, 4.5f}, {1.0f, 1.0f}, kObstacleLayer);
    engine::GameObject* piece = wall->gameObject();
    auto* picture = piece->AddComponent<engine::SpriteRenderer>();
    skeleton::SkeletonAnimation* look =
        gloamwick::testing::AddTestSkeleton(*piece, {{"stand", 1.0f}, {"collapse", 0.75f}}, true);
    look->meshRenderer()->SetSortingOrder(5);
    auto* breakable = piece->AddComponent<BreakableWallPiece>();
    // The scan has to come after the wall's box exists. The 1 by 1 box centred on (4.5, 4.5) then
    // blocks node (4, 4), which the test later expects to open.
    astar->Scan();
    Step();
    ASSERT_FALSE(Graph().Walkable(Graph().IndexOf(4, 4)));
    EXPECT_EQ(look->timeScale(), 1.5f);
    EXPECT_FALSE(picture->enabled()) << "the skeleton draws the piece";
    breakable->Prepare(); // the wall guard's call as well: nothing more happens
    // At 1.5 times speed the 1 second loop ends about every 0.67 s, so these 90 frames pass more
    // than one loop end. A piece that took any animation's end for the end of its fall would turn
    // to rubble here.
    Step(90);
    EXPECT_FALSE(breakable->IsRubble()) << "the standing loop's ends leave it standing";

    GameEvents::RaiseDestroyWallsRequested();
    // The second request arrives while the piece is already falling and must change nothing.
    GameEvents::RaiseDestroyWallsRequested();
    EXPECT_EQ(Playing(*look), "collapse");
    EXPECT_FALSE(wall->enabled());
    // The collider goes off within the event itself, but the grid is given a few frames to take up
    // the change.
    Step(3);
    EXPECT_TRUE(Graph().Walkable(Graph().IndexOf(4, 4))) << "the guards may walk through";
    EXPECT_FALSE(breakable->IsRubble());
    Step(40); // 0.75 s at 1.5 times
    ASSERT_TRUE(breakable->IsRubble());
    EXPECT_EQ(look->meshRenderer()->sortingOrder(), 5 - 100);
    EXPECT_EQ(look->meshRenderer()->material()->shader()->name(), "Skeleton/Default");
    // Long enough for another 0.5 s fall to end. Lowering the order a second time would give 5 -
    // 200 instead of 5 - 100.
    Step(60);
    EXPECT_EQ(look->meshRenderer()->sortingOrder(), 5 - 100) << "it goes down once";
}

TEST_F(WallsAndHolds, APropOnASkeletonTogglesItsTwoStatesAndIsReadyAgainWhenOneEnds) {
    engine::GameObject* door = Make("Door");
    // The first entry, "shut", is what the helper starts playing. It is neither of the prop's two
    // states, so the first trigger is seen to change the animation.
    skeleton::SkeletonAnimation* look =
        gloamwick::testing::AddTestSkeleton(*door, {{"shut", 1.0f}, {"opening", 0.5f}, {"closing", 0.5f}});
    auto* prop = door->AddComponent<AnimatedProp>();
    prop->FirstAnimationName = "opening";
    prop->SecondAnimationName = "closing";
    Step();

    EXPECT_TRUE(prop->Trigger());
    EXPECT_EQ(Playing(*look), "opening");
    EXPECT_FALSE(prop->Trigger()) << "busy while it moves";
    // 35 frames are a little more than the 0.5 s of "opening", so the prop has just become free
    // again.
    Step(35);
    EXPECT_FALSE(prop->IsBusy());
    EXPECT_TRUE(prop->Trigger());
    EXPECT_EQ(Playing(*look), "closing");
    Step(35);
    // The third use returns to the first state: the two alternate and do not stop after one round.
    EXPECT_TRUE(prop->Trigger());
    EXPECT_EQ(Playing(*look), "opening");
}

TEST_F(WallsAndHolds, AGuardIsHeldThroughTheOpeningConversationButPlacedAtOnceOnAReload) {
    // A scene of the build, so that coming back to it is a reload.
    engine::ProjectSettings::SetBuildScenes({});
    engine::SceneManager::AddSceneToBuild("Hall", [] {});
    engine::SceneManager::LoadSceneImmediate(0); // the persistent object stays
    struct Case {
        int mode;
        bool reload, held;
    };
    // In mode 0 the guard is held on a first visit and placed at once on a reload. In mode 3 it is
    // placed at once even on a first visit.
    for (const Case c : {Case{0, false, true}, Case{0, true, false}, Case{3, false, false}}) {
        game->Mode = c.mode;
        // A reload is a previous scene equal to the active one. Loading scene 0 above gave the
        // active scene a real build index, so -1 cannot be mistaken for it.
        loader->PreviousScene = c.reload ? engine::SceneManager::GetActiveScene().buildIndex() : -1;
        GridPathMover* guard = Guard({1.5f, 1.5f});
        auto* owner = guard->gameObject()->AddComponent<behaviour::BehaviourTreeOwner>();
        engine::GameObject* place = At("Post", {6.5f, 3.5f});
        engine::GameObject* holder = Make("Hold");
        auto* hold = holder->AddComponent<GuardIntroHold>();
        hold->Guard = owner;
        hold->Place = place->transform();
        Step(1);
        if (!c.held) {
            EXPECT_EQ(guard->transform()->position(), engine::Vector3(6.5f, 3.5f, 0)) << c.mode;
            // A hold that never began must not react to the end of the dialogue: its component is
            // still there a frame later.
            GameEvents::RaiseDialogueFinished();
            Step(1);
            EXPECT_NE(holder->GetComponent<GuardIntroHold>(), nullptr) << "no handlers: it idles";
        } else {
            EXPECT_EQ(guard->transform()->position(), engine::Vector3(1.5f, 1.5f, 0));
            Step(8);
            // The post lies up and to the right of the guard, so this facing does not come from
            // the direction of the post.
            EXPECT_EQ(guard->Facing, Vector2(-1, -1)) << "turned to face down-left";
            GameEvents::RaiseMessageFadedIn();
            // The move to the post happens inside the event, with no frame step between the two
            // lines.
            EXPECT_EQ(guard->transform()->position(), engine::Vector3(6.5f, 3.5f, 0));
            GameEvents::RaiseDialogueFinished();
            Step(1);
            EXPECT_EQ(holder->GetComponent<GuardIntroHold>(), nullptr) << "the hold is over";
            // The component is gone by now, so this checks that raising the event again does not
            // reach a handler of the destroyed hold.
            GameEvents::RaiseMessageFadedIn(); // heard no more
        }
        // Destroyed at once, not at the end of a frame, so that no guard or hold of this case
        // hears the events of the next one.
        for (engine::GameObject* object : {guard->gameObject(), place, holder})
            engine::Object::DestroyImmediate(object);
    }
    // The build list is static and outlives the test, so it is emptied again for the tests that
    // follow.
    engine::ProjectSettings::SetBuildScenes({});
}

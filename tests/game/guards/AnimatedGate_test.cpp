// A gate prop: each use plays its other state, opens or closes its passage in the guards' grid and
// lets the player through only while open.
#include "tests/game/gameplay/motion/MoverWorld.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "game/core/GameEvents.h"
#include "game/guards/AnimatedGate.h"
#include "game/guards/DynamicGridObstacle.h"
#include "game/guards/GraphGate.h"
#include "kits/skeleton/AnimationState.h"
#include "kits/skeleton/SkeletonAnimation.h"
#include "kits/skeleton/SkeletonData.h"

using namespace gloamwick;

namespace {

// Drives a gate through its uses and checks that animation, solid collider, grid tag and state
// event agree. NoteGate is a plain function with nowhere to keep results, so it records the events
// in this file-wide list. The fixture empties the list before subscribing and unsubscribes at the
// end, which keeps one test's events out of the next. No guard is created, so the inherited mover
// and seeker stay null.
std::vector<bool> gateStates;
void NoteGate(engine::Object*, bool open) {
    gateStates.push_back(open);
}

class AnimatedGateTest : public gloamwick::testing::MoverWorld {
  protected:
    AnimatedGateTest() {
        gateStates.clear();
        GameEvents::add_GateStateChanged(&NoteGate);
    }
    ~AnimatedGateTest() override { GameEvents::remove_GateStateChanged(&NoteGate); }
};

} // namespace

TEST_F(AnimatedGateTest, EachUseSwingsTheGateAndItsPassageAndTheBarOnlyStandsWhileShut) {
    engine::GameObject* gateObject = At("Gate", {4.5f, 4.5f});
    gateObject->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true); // where it is used from
    // One unit square around (4.5, 4.5), the bar fills exactly node (4, 4), whose tag is read
    // below.
    engine::BoxCollider2D* bar = Box("Bar", {4.5f, 4.5f}, {1.0f, 1.0f}, kObstacleLayer);
    bar->transform()->SetParent(gateObject->transform());
    auto* grid = gateObject->AddComponent<GraphGate>();
    grid->StartsOpen = false;
    grid->IsOpen = true; // as loaded: the prop's wake puts it in its initial state
    auto data = std::make_shared<skeleton::SkeletonData>();
    data->SetName("gate");
    data->AddSlot({"body", "", engine::Color::white()});
    data->AddSkin("default");
    for (const char* name : {"shut", "open", "close"})
        data->AddAnimation(name, 0.5f);
    // The object is off while the skeleton, the gate and the animation names are set, so that they
    // are complete when it is switched on.
    gateObject->SetActive(false);
    auto* look = gateObject->AddComponent<skeleton::SkeletonAnimation>();
    look->SetSkeletonDataAsset(data);
    auto* gate = gateObject->AddComponent<AnimatedGate>();
    gate->FirstAnimationName = "open";
    gate->SecondAnimationName = "close";
    gateObject->SetActive(true);
    look->SetAnimationName("shut");
    // The fixture scanned the grid before the gate and its bar existed.
    astar->Scan();
    Step();
    ASSERT_EQ(gate->GateCollider.get(), bar) << "the solid one, not the use's trigger";
    EXPECT_FALSE(gate->IsOpen());

    ASSERT_TRUE(gate->Trigger());
    EXPECT_EQ(look->AnimationName(), "open");
    EXPECT_TRUE(gate->IsOpen());
    EXPECT_FALSE(bar->enabled());
    EXPECT_EQ(gateStates, std::vector<bool>{true});
    // The bar and the event are checked straight after the use, the grid tag some steps later.
    Step(3);
    EXPECT_EQ(Graph().Tag(Graph().IndexOf(4, 4)), 0u);
    EXPECT_FALSE(gate->Trigger()) << "it swings one way at a time";
    // The swing lasts 0.5 seconds. After 3 steps a use is still refused; after 38 it has ended and
    // the gate can be used again.
    Step(35);
    ASSERT_TRUE(gate->Trigger());
    EXPECT_EQ(look->AnimationName(), "close");
    // The bar is solid again as soon as closing starts, not when the animation ends.
    EXPECT_TRUE(bar->enabled());
    EXPECT_EQ(gateStates, (std::vector<bool>{true, false}));
    Step(3);
    EXPECT_EQ(Graph().Tag(Graph().IndexOf(4, 4)), static_cast<unsigned>(GraphGate::ClosedTag));
}

// Here the collider sits on the gate's own object, and there is neither a grid gate nor a skeleton
// to follow.
TEST_F(AnimatedGateTest, WithoutAGridGateTheBarAloneFollowsTheUses) {
    engine::GameObject* gateObject = At("Hatch", {2.5f, 2.5f});
    engine::BoxCollider2D* bar = gateObject->AddComponent<engine::BoxCollider2D>();
    auto* gate = gateObject->AddComponent<AnimatedGate>();
    Step();
    EXPECT_FALSE(gate->IsOpen());
    gate->Trigger();
    EXPECT_FALSE(bar->enabled());
    // No steps run between the uses, so Rearm is what readies the gate for the next one.
    gate->Rearm();
    gate->Trigger();
    EXPECT_TRUE(bar->enabled());
    // The third use would open the gate and disable the bar, as the first did; with switching off,
    // the bar stays enabled.
    gate->SwitchesCollider = false;
    gate->Rearm();
    gate->Trigger();
    EXPECT_TRUE(bar->enabled());
}

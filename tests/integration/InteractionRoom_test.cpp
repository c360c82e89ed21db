// The interaction room: the player walks up to lamps, a shelf behind a screen, a box and a bin, a
// door, with the real sensor choosing what he is offered, the prompts from the prompt prefab and the
// HUD's buttons following them.
#include "engine/audio/AudioSource.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/TextMesh.h"
#include "game/core/ColorPalette.h"
#include "game/core/LevelManager.h"
#include "game/core/ProgressRecord.h"
#include "game/gameplay/interaction/CarryInteractable.h"
#include "game/gameplay/interaction/GraphInteractable.h"
#include "game/gameplay/interaction/InteractionPrompt.h"
#include "game/gameplay/interaction/InteractionSensor.h"
#include "game/gameplay/interaction/LinkedInteractable.h"
#include "game/gameplay/level/AnimatedProp.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/gameplay/player/CarriedObjectHolder.h"
#include "game/gameplay/player/HideExitMarker.h"
#include "game/presentation/HudControls.h"
#include "kits/pathfinding/AstarPath.h"
#include "kits/skeleton/SkeletonAnimation.h"
#include "tests/integration/PlayerRoom.h"

namespace gloamwick::testing {
namespace {

// Game events are counted by static handlers in one shared log, which the fixture empties and
// subscribes before its first frame. Each test stands the player somewhere, lets frames run so
// that the sensor can fill its use and carry slots, then taps a button and compares slots,
// prompts, sounds and counts. Frames matter throughout: what a press changes directly is checked
// straight after the tap, while a new choice by the sensor is usually given a few frames more.
// Noises and finished teleports come from HubLog, a second log which the tests read beside this
// one.
struct CarryLog {
    std::vector<bool> changes;
    int deliveries = 0;
    int teleports = 0;
    int started = 0;
    int ended = 0;
    int gridChanges = 0;
    // Both times are read from the game clock, and only their difference is used, to measure how
    // long a teleport took.
    float requestedAt = 0.0f;
    float arrivedAt = 0.0f;
    static CarryLog& Get() {
        static CarryLog log;
        return log;
    }
    static void Changed(bool carrying) { Get().changes.push_back(carrying); }
    static void Delivered(engine::GameObject*) { ++Get().deliveries; }
    static void Teleport(GameEntity*, engine::Vector3) {
        ++Get().teleports;
        Get().requestedAt = engine::Time::time();
    }
    static void Started(int) { ++Get().started; }
    static void Ended(int) { ++Get().ended; }
    static void Arrived() { Get().arrivedAt = engine::Time::time(); }
    static void GridChanged() { ++Get().gridChanges; }
};

class InteractionRoom : public PlayerTestRoom {
  protected:
    InteractionRoom() : PlayerTestRoom("interaction-room") {
        // The log is a function-local static and outlives each fixture, so without this reset a
        // test would start with the counts of the one before.
        CarryLog::Get() = {};
        GameEvents::add_CarryChanged(&CarryLog::Changed);
        GameEvents::add_ObjectDelivered(&CarryLog::Delivered);
        GameEvents::add_InteractionStarted(&CarryLog::Started);
        GameEvents::add_InteractionEnded(&CarryLog::Ended);
        GameEvents::add_ObstaclesChanged(&CarryLog::GridChanged);
        Step(1);
        levels().Progress = std::make_unique<ProgressRecord>(); // as the title screen leaves it
    }
    LevelManager& levels() { return *engine::Object::FindObjectOfType<LevelManager>(); }
    // T defaults to Interactable; a test names another component type when it needs that type's
    // own fields. One object can be asked for several times, as the door test does for its three
    // components.
    template <class T = Interactable> T& Thing(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<T>();
    }
    InteractionSensor& Sensor() {
        return *Player().gameObject()->GetComponentInChildren<InteractionSensor>();
    }
    HudControls& Hud() { return *engine::Object::FindObjectOfType<HudControls>(); }
    // A missing emitter and a silent one both give false, so a true result shows that the object
    // exists and that its source is playing.
    static bool Playing(const char* emitter) {
        engine::GameObject* object = engine::GameObject::Find(emitter);
        return object != nullptr && object->GetComponent<engine::AudioSource>()->isPlaying();
    }
    // Demands agreement between the object's own flag and its prompt's two flags. The prompt is
    // tested before it is read, so an object without one counts as not offered.
    static bool Offered(Interactable& thing) {
        return thing.PromptShown && thing.Prompt && thing.Prompt->Shown && thing.Prompt->Visible;
    }
    // Holds the button for one frame and runs a second with it released, so that the next Tap is a
    // fresh press. Each call therefore costs two frames, which count towards the frame totals in
    // the timed tests.
    void Tap(engine::GamepadButton button) {
        input_->Hold(button);
        Step(1);
        input_->Release(button);
        Step(1);
    }
};

// Highlight and offer are separate here: being in reach highlights a lamp, while only the nearest
// one gets the slot and the prompt.
TEST_F(InteractionRoom, TheNearerOfTwoUsesIsOfferedAndAScreenHidesOne) {
    Interactable& nearLamp = Thing("Lamp Near");
    Interactable& farLamp = Thing("Lamp Far");
    StandAt(Vector2(-2, 2)); // 1.0 from the near lamp, 1.5 from the far one, touching both
    EXPECT_EQ(Sensor().UseSlot.get(), &nearLamp);
    EXPECT_TRUE(Offered(nearLamp));
    EXPECT_FALSE(Offered(farLamp));
    EXPECT_TRUE(farLamp.Highlighted) << "in reach, so highlighted, only not chosen";
    EXPECT_EQ(nearLamp.Prompt->Label->text(), "USE");
    EXPECT_TRUE(Hud().PrimaryPromptShowing);

    StandAt(Vector2(-1, 2)); // now the far lamp is the nearer
    EXPECT_EQ(Sensor().UseSlot.get(), &farLamp);
    EXPECT_TRUE(Offered(farLamp));
    EXPECT_FALSE(Offered(nearLamp));

    // The use button uses the chosen one: its noise is the lamp's own.
    StandAt(Vector2(-2, 2));
    Tap(engine::GamepadButton::A);
    // Exactly one noise means only one of the two lamps in reach was used, and the ASSERT keeps
    // the index below from reading an empty list.
    ASSERT_EQ(HubLog::Get().noises.size(), 1u);
    EXPECT_FLOAT_EQ(HubLog::Get().noises[0], 2.0f);

    // The shelf is in reach but the line to it meets the glass screen (walls layer) first: refreshed, never
    // chosen.
    Interactable& shelf = Thing("Shelf");
    StandAt(Vector2(3.5f, 0.8f)); // touching its edge, behind the glass screen
    // Proves that the shelf is in reach, so the empty slot on the next line is due to the screen
    // and not to distance.
    EXPECT_TRUE(Sensor().Body->IsTouching(shelf.Collider.get()));
    EXPECT_EQ(Sensor().UseSlot.get(), nullptr);
    EXPECT_FALSE(Offered(shelf));
    // Walking away leaves its area: its highlight goes and is forgotten.
    StandAt(Vector2(0, 0));
    EXPECT_FALSE(shelf.Highlighted);
    EXPECT_FALSE(shelf.HighlightRemembered);
}

// Follows one box through both slots: it is picked up from the carry slot, and the bin then
// appears in the use slot, though the same X button serves both steps.
TEST_F(InteractionRoom, ABoxIsCarriedSlowlyAndTheBinTakesItOnce) {
    auto& box = Thing<CarriableObject>("Box");
    auto& bin = Thing<CarryInteractable>("Bin");
    Interactable& lamp = Thing("Lamp Near");
    EXPECT_TRUE(bin.Suspended) << "a bin is offered only to someone carrying";
    StandAt(Vector2(0.9f, -2)); // touching both the box and the bin
    EXPECT_EQ(Sensor().CarrySlot.get(), &box);
    EXPECT_TRUE(Offered(box));
    EXPECT_FALSE(Offered(bin));
    EXPECT_TRUE(Hud().SecondaryPromptShowing);

    Tap(engine::GamepadButton::X);
    EXPECT_EQ(CarriedObjectHolder::Current.get(), &box);
    // The list keeps order as well as number, so a change raised twice would give {true, true} and
    // fail here.
    EXPECT_EQ(CarryLog::Get().changes, std::vector<bool>{true});
    EXPECT_TRUE(Playing("Lift Sound")) << "the first pick-up's own sound";
    EXPECT_FLOAT_EQ(Motor().SpeedFactor, 0.5f);
    EXPECT_TRUE(lamp.Suspended) << "plain uses wait while the hands are full";
    // The carried box still exists, with its collider and sprite switched off; putting it down
    // must switch both on again, as the next test checks.
    EXPECT_FALSE(box.Collider->enabled());
    EXPECT_FALSE(box.GetSpriteChild()->enabled());
    // The suspensions have just changed, so the sensor gets two more frames to choose again before
    // its slot is read.
    Step(2);
    EXPECT_EQ(Sensor().UseSlot.get(), &bin);
    EXPECT_TRUE(Offered(bin));

    Tap(engine::GamepadButton::X);
    EXPECT_EQ(CarryLog::Get().deliveries, 1);
    EXPECT_EQ(CarryLog::Get().changes, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(Motor().SpeedFactor, 1.0f);
    EXPECT_FALSE(lamp.Suspended);
    Step(2);
    EXPECT_EQ(engine::GameObject::Find("Box"), nullptr) << "used up outside the blocking modes";
    // Only the bin may remain: a leftover entry for the used-up box would make the size two. The
    // size is tested first so that an empty list is not indexed.
    EXPECT_TRUE(Sensor().Nearby.size() == 1u && Sensor().Nearby[0].get() == &bin);
    Tap(engine::GamepadButton::X);
    EXPECT_EQ(CarryLog::Get().deliveries, 1) << "nothing carried, nothing delivered";
}

TEST_F(InteractionRoom, ABoxPutDownElsewhereLiesByThePlayersFacing) {
    auto& box = Thing<CarriableObject>("Box");
    const ColorPalette& palette = *GameManager::ColorPalette();
    StandAt(Vector2(-0.9f, -2)); // the box in reach, the bin not
    Tap(engine::GamepadButton::X);
    ASSERT_TRUE(CarriedObjectHolder::IsCarrying());
    // Twenty frames west take him farther from x = 0.9, where the previous test has the bin in
    // reach, and turn him sideways. That facing has to outlast the release of the stick, because
    // the sprite is chosen at the later press.
    input_->Stick(-1, 0);
    Step(20);
    input_->Stick(0, 0);
    Step(5);
    Tap(engine::GamepadButton::X);
    EXPECT_FALSE(CarriedObjectHolder::IsCarrying());
    // Putting down and delivering both empty his hands; this count is what tells them apart.
    EXPECT_EQ(CarryLog::Get().deliveries, 0);
    EXPECT_TRUE(Playing("Drop Sound"));
    EXPECT_EQ(box.GetSpriteChild()->sprite(), palette.CarriedSpriteSide);
    EXPECT_TRUE(box.GetSpriteChild()->enabled());
    EXPECT_TRUE(box.Collider->enabled());
    // The drop point hangs on the player and moves with him. It can be read after the drop because
    // the stick is centred and he has not walked on.
    const engine::Vector3 drop = Player().transform()->Find("Drop Point")->position();
    EXPECT_TRUE(
        Near(Vector2(box.transform()->position().x, box.transform()->position().y), Vector2(drop.x, drop.y)));
    // The latest noise is the one wanted, whatever was logged on the walk, and back() needs a list
    // that is not empty.
    ASSERT_FALSE(HubLog::Get().noises.empty());
    EXPECT_FLOAT_EQ(HubLog::Get().noises.back(), 1.0f) << "the drop noise";

    // Facing straight down it lies the other way.
    Step(3);
    Tap(engine::GamepadButton::X);
    ASSERT_TRUE(CarriedObjectHolder::IsCarrying());
    input_->Stick(0, -1);
    Step(10);
    input_->Stick(0, 0);
    Step(5);
    Tap(engine::GamepadButton::X);
    EXPECT_EQ(box.GetSpriteChild()->sprite(), palette.CarriedSpriteVertical);
}

TEST_F(InteractionRoom, AHatchSendsThePlayerToTheOtherEnd) {
    auto& west = Thing<LinkedInteractable>("West Hatch");
    auto& east = Thing<LinkedInteractable>("East Hatch");
    StandAt(Vector2(-3.5f, -0.6f));
    ASSERT_EQ(Sensor().UseSlot.get(), &west);
    EXPECT_TRUE(east.Highlighted) << "the far end lights up with the near one";
    // Subscribed before the tap, because the request is raised within it and its time would
    // otherwise be missed.
    GameEvents::add_TeleportRequested(&CarryLog::Teleport);
    GameEvents::add_TeleportFinished(&CarryLog::Arrived);
    Tap(engine::GamepadButton::A);
    EXPECT_EQ(CarryLog::Get().teleports, 1);
    EXPECT_TRUE(PlayerController::IsLocked());
    EXPECT_TRUE(west.Suspended || !west.PromptShown) << "nothing is offered on the way";
    int frames = 0;
    // The limit of 300 frames is far above the expected flight, so a teleport that never finishes
    // fails the ASSERT below instead of hanging the test.
    while (HubLog::Get().teleportsFinished == 0 && frames < 300) {
        Step(1);
        ++frames;
    }
    ASSERT_EQ(HubLog::Get().teleportsFinished, 1);
    // The motor counts the frame of the request as teleport time: the arrival is the frame on which
    // its count passes the teleport's 0.35 s.
    EXPECT_NEAR(CarryLog::Get().arrivedAt - CarryLog::Get().requestedAt + kFrame, 0.35, 0.5 * kFrame);
    EXPECT_FALSE(PlayerController::IsLocked());
    EXPECT_TRUE(Near(Body().position(), Vector2(3.3f, -0.6f), 0.1f));
    Step(2);
    EXPECT_FALSE(east.Suspended) << "refreshed at the arrival";
    EXPECT_EQ(Sensor().UseSlot.get(), &east);
}

TEST_F(InteractionRoom, HidingInACupboardAndPeekingOutBeforeLeaving) {
    Interactable& cupboard = Thing("Cupboard");
    Interactable& lamp = Thing("Lamp Near");
    // The argument true includes inactive children, which is needed because the marker's object is
    // switched off while he is not hiding.
    HideExitMarker& marker = *Player().gameObject()->GetComponentInChildren<HideExitMarker>(true);
    StandAt(Vector2(-2.5f, -1.8f));
    ASSERT_EQ(Sensor().UseSlot.get(), &cupboard);
    EXPECT_EQ(cupboard.Prompt->Label->text(), "HIDE");

    Tap(engine::GamepadButton::A);
    EXPECT_TRUE(PlayerController::IsHidden());
    EXPECT_TRUE(In<PlayerHiddenState>());
    EXPECT_TRUE(Playing("Hide Sound"));
    EXPECT_FALSE(Player().CanBeSeenFrom(Vector2(-2.5f, 0)));
    EXPECT_TRUE(lamp.Suspended) << "only hiding places are offered to a hidden player";
    EXPECT_FALSE(cupboard.Suspended);
    EXPECT_EQ(cupboard.Prompt->Label->text(), "LEAVE");
    ASSERT_TRUE(marker.gameObject()->activeSelf());
    // He hides at (-2.5, -1.8): this exit is 0.2 away, the one at (-1.5, -2.6) about 1.3, so the
    // first is preselected.
    EXPECT_TRUE(Near(Vector2(marker.transform()->position()), Vector2(-2.5f, -1.6f)))
        << "the exit nearest him";

    // While he is hidden the stick picks an exit instead of moving him. A direction without an
    // exit leaves the choice as it was, and so does centring the stick, since he later comes out
    // at the exit picked here.
    input_->Stick(1, 0);
    Step(3);
    EXPECT_TRUE(Near(Vector2(marker.transform()->position()), Vector2(-1.5f, -2.6f)));
    input_->Stick(0, -1); // the cupboard cannot be left downwards
    Step(3);
    EXPECT_TRUE(Near(Vector2(marker.transform()->position()), Vector2(-1.5f, -2.6f)));
    input_->Stick(0, 0);
    Step(3);
    EXPECT_TRUE(Near(Vector2(Player().transform()->position()), Vector2(-2.5f, -1.8f)))
        << "he stays put inside";

    // Cleared so that the count of one below covers the leaving alone and not the noises of going
    // in.
    HubLog::Get().noises.clear();
    Tap(engine::GamepadButton::A);
    EXPECT_FALSE(PlayerController::IsHidden());
    EXPECT_FALSE(marker.gameObject()->activeSelf());
    EXPECT_TRUE(Near(Body().position(), Vector2(-1.5f, -2.6f), 0.05f));
    // The chosen exit lies one unit east of the cupboard, so facing away from it means a positive
    // x.
    EXPECT_GT(Animator().Direction.x, 0.0f) << "facing away from the cupboard";
    EXPECT_EQ(HubLog::Get().noises.size(), 1u);
    Step(2);
    EXPECT_FALSE(lamp.Suspended);
}

TEST_F(InteractionRoom, ASpotWithoutExitsLetsThePlayerOutWhereHeWentIn) {
    StandAt(Vector2(1.8f, 0.9f));
    ASSERT_EQ(Sensor().UseSlot.get(), &Thing("Crate"));
    Tap(engine::GamepadButton::A);
    ASSERT_TRUE(PlayerController::IsHidden());
    Tap(engine::GamepadButton::A);
    EXPECT_FALSE(PlayerController::IsHidden());
    Step(2);
    // The spot is about 2 units from the origin, so a tolerance of 0.05 clearly separates the two
    // outcomes.
    EXPECT_TRUE(Near(Body().position(), Vector2(1.8f, 0.9f), 0.05f)) << "not at the world origin";
}

TEST_F(InteractionRoom, ADoorSwingsOnceBlockingWhileTheGuardsGridFollowsIt) {
    Interactable& door = Thing("Door");
    auto& prop = Thing<AnimatedProp>("Door");
    auto& skeleton = Thing<skeleton::SkeletonAnimation>("Door");
    ASSERT_NE(prop.BlockingCollider.get(), nullptr);
    engine::Collider2D& leaf = *prop.BlockingCollider;
    EXPECT_TRUE(leaf.isTrigger()) << "a door standing still blocks nothing";
    StandAt(Vector2(-1.5f, -0.5f));
    ASSERT_EQ(Sensor().UseSlot.get(), &door);
    EXPECT_EQ(door.Prompt->Label->text(), "OPEN");

    // Make the grid under the leaf stale: only an update over the door's bounds puts it right.
    pathfinding::GridGraph& grid = pathfinding::AstarPath::active()->graphs.front();
    // The nodes are collected once, from the leaf's bounds at rest, and the same list is checked
    // again during the swing.
    const std::vector<pathfinding::GraphNode> under = grid.GetNodesInRegion(leaf.bounds());
    ASSERT_FALSE(under.empty());
    for (const pathfinding::GraphNode& node : under)
        grid.SetWalkable(node.index, true);
    // Zeroed right before the press, so that changes raised during loading or by the edits above
    // are not taken for the swing's.
    CarryLog::Get().gridChanges = 0;

    Tap(engine::GamepadButton::A);
    EXPECT_TRUE(prop.IsBusy());
    EXPECT_TRUE(Playing("Creak"));
    EXPECT_FALSE(leaf.isTrigger()) << "solid while it swings";
    EXPECT_FALSE(Offered(door));
    Tap(engine::GamepadButton::A); // pressed again while it swings: nothing more
    // Had the second press been accepted, the animation would already be "swing shut", the one the
    // next use plays.
    EXPECT_EQ(skeleton.AnimationName(), "swing open");
    // Kept as a baseline after the four frames of the two taps; the higher count six frames later
    // shows that the updates go on and do not stop after the start.
    const int steps = CarryLog::Get().gridChanges;
    EXPECT_GE(steps, 2) << "the grid follows it every physics step";
    Step(6);
    EXPECT_GT(CarryLog::Get().gridChanges, steps);
    for (const pathfinding::GraphNode& node : under)
        EXPECT_FALSE(grid.Walkable(node.index)) << "updated over the door's bounds";

    Step(30);
    EXPECT_FALSE(prop.IsBusy()) << "re-armed at the end of its swing";
    EXPECT_TRUE(leaf.isTrigger());
    Step(2);
    EXPECT_TRUE(Offered(door));
    Tap(engine::GamepadButton::A);
    EXPECT_EQ(skeleton.AnimationName(), "swing shut") << "the next use swings it back";
}

TEST_F(InteractionRoom, AKettleBoilsThroughItsPhasesAndOpensAgain) {
    auto& kettle = Thing<GraphInteractable>("Kettle");
    // The kettle's noise target is an entity of its own, and its first timer shows how much of the
    // active phase is left.
    GameEntity& steam = *kettle.TickNoiseTarget.get();
    EXPECT_FLOAT_EQ(kettle.ActiveTime, 1.2f);
    StandAt(Vector2(1.8f, 1.9f));
    ASSERT_EQ(Sensor().UseSlot.get(), &kettle);
    Tap(engine::GamepadButton::A);
    Tap(engine::GamepadButton::A); // a second press at once starts nothing more
    EXPECT_EQ(CarryLog::Get().started, 1);
    EXPECT_TRUE(kettle.Closed && kettle.Suspended);
    EXPECT_TRUE(kettle.Prompt->CountingDown);
    EXPECT_TRUE(kettle.Prompt->Visible) << "a counting prompt stays up while its object is out of offer";

    // Nothing moves while the game stands still.
    engine::Time::SetTimeScale(0.0f);
    // At normal speed 120 frames would be two seconds, and the 90 run further down are enough for
    // a first noise, so silence here shows that the phases follow scaled time.
    Step(120);
    EXPECT_TRUE(kettle.Prompt->CountingDown);
    EXPECT_TRUE(HubLog::Get().noises.empty());
    engine::Time::SetTimeScale(1.0f);

    Step(90); // past the first second and into the active phase: its first tick is behind
    EXPECT_FALSE(HubLog::Get().noises.empty());
    EXPECT_LT(steam.Timers.front(), 1.2f);
    // The first second and the 1.2 s active phase end at about 2.2 s. The earlier 90 frames reach
    // 1.5 s and these 60 reach 2.5 s, so the end falls within this stretch.
    Step(60);
    // Comparing the whole list also rules out a fifth noise or one of another loudness.
    EXPECT_EQ(HubLog::Get().noises, std::vector<float>(4, 1.5f)) << "the start and three ticks of 0.5 s";
    EXPECT_EQ(steam.Timers.front(), 0.0f);
    EXPECT_EQ(CarryLog::Get().ended, 1);
    EXPECT_FALSE(kettle.Closed) << "reusable";
    EXPECT_FALSE(kettle.Prompt->CountingDown);
}

TEST_F(InteractionRoom, AKettleTakenAwayMidwayStillEndsItsInteraction) {
    auto& kettle = Thing<GraphInteractable>("Kettle");
    StandAt(Vector2(1.8f, 1.9f));
    Tap(engine::GamepadButton::A);
    // Ten frames leave the kettle inside its first second, so the interaction is running when its
    // object is destroyed.
    Step(10);
    engine::Object::Destroy(kettle.gameObject());
    Step(3);
    EXPECT_EQ(CarryLog::Get().started, 1);
    // A start must be matched by exactly one end even when the object goes away, or whatever
    // counts the two would stay unbalanced.
    EXPECT_EQ(CarryLog::Get().ended, 1);
}

} // namespace
} // namespace gloamwick::testing

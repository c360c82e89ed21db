// The player's buttons in the test room: the controller's presses reach the actions through the
// dispatcher, the camera view owns the buttons while it is open, and the use and carry buttons act
// on what the interaction sensor holds.
#include "game/core/LevelManager.h"
#include "game/core/ProgressRecord.h"
#include "game/gameplay/interaction/InteractionSensor.h"
#include "game/gameplay/player/CameraTransition.h"
#include "game/gameplay/player/CarriedObjectHolder.h"
#include "game/gameplay/player/CleanAction.h"
#include "game/gameplay/player/HideExitMarker.h"
#include "game/gameplay/player/PickUpDropAction.h"
#include "game/gameplay/player/UseAction.h"
#include "tests/integration/PlayerRoom.h"

namespace gloamwick::testing {
namespace {

// Counts its uses; a container when told so.
class CountingInteractable final : public Interactable {
  public:
    // Use alone raises this, so a count that stays put proves the press never reached the object.
    int uses = 0;
    void Use() override { ++uses; }
};

// The hub takes a plain function, which cannot carry a fixture with it, so the count lives at
// namespace scope. It outlasts a single test, hence the reset in the fixture's constructor.
int deliveries = 0;
void CountDelivery(engine::GameObject*) {
    ++deliveries;
}

class PlayerActions : public PlayerTestRoom {
  protected:
    // The base constructor has loaded the scene but run no frame, so the first Step lets the
    // room's objects start before the progress record is put in place and the player is moved.
    PlayerActions() {
        Step(1);
        levels().Progress = std::make_unique<ProgressRecord>(); // as the title screen leaves it
        deliveries = 0;
        GameEvents::add_ObjectDelivered(&CountDelivery);
        StandAt(Vector2(0, -1));
    }
    LevelManager& levels() { return *engine::Object::FindObjectOfType<LevelManager>(); }
    InteractionSensor& Sensor() {
        return *Player().gameObject()->GetComponentInChildren<InteractionSensor>();
    }
    CameraTransition& Camera() { return *Player().GetComponent<CameraTransition>(); }

    // The button stays down after this returns. The single frame lets the controller's state be
    // read and passed on before the test looks, and Let must come between two calls for the second
    // to be a new press.
    void Press(engine::GamepadButton button) {
        input_->Hold(button);
        Step(1);
    }
    void Let(engine::GamepadButton button) {
        input_->Release(button);
        Step(1);
    }
    // The value holds until the next call: 1 is a full pull, 0 lets go.
    void Trigger(engine::GamepadAxis trigger, float value) {
        input_->Trigger(trigger, value);
        Step(1);
    }
};

// While the view is open, the door in the sensor's slot must see neither button. Once the view has
// closed and the motor is free, the same press uses it, which shows that the slot was good all
// along.
TEST_F(PlayerActions, TheCameraViewOwnsTheButtonsAndItsMinutesAreBooked) {
    auto* door = engine::GameObject::Create("Door")->AddComponent<CountingInteractable>();
    Sensor().UseSlot = door;
    Trigger(engine::GamepadAxis::LeftTrigger, 1.0f);
    EXPECT_TRUE(Camera().IsPerforming());
    EXPECT_TRUE(Motor().IsStopped());
    EXPECT_TRUE(Motor().MarkerLink->Held);
    Press(engine::GamepadButton::A);
    Trigger(engine::GamepadAxis::RightTrigger, 1.0f);
    EXPECT_EQ(door->uses, 0) << "the view owns the buttons";
    EXPECT_TRUE(In<PlayerDefaultState>());
    Let(engine::GamepadButton::A);
    Trigger(engine::GamepadAxis::RightTrigger, 0.0f);
    // The 58 frames bring the view to about a second. With the four single frames before them and
    // the closing one it is 63 frames, or 1.05 seconds: 0.0175 minutes against the expected
    // 0.0167, inside the tolerance of 0.001.
    Step(58);
    Trigger(engine::GamepadAxis::LeftTrigger, 0.0f);
    EXPECT_FALSE(Camera().IsPerforming());
    EXPECT_NEAR(levels().Progress->CameraMinutes, 1.0f / 60.0f, 0.001f);
    EXPECT_EQ(Camera().StartTime, 0.0f);
    // 45 frames are three quarters of a second. The test asks only that the motor is free by then,
    // not at which frame.
    Step(45); // the flight back
    EXPECT_FALSE(Motor().IsStopped());
    Press(engine::GamepadButton::A);
    EXPECT_EQ(door->uses, 1) << "the buttons are the player's again";
}

TEST_F(PlayerActions, APressWhileCaughtOrLockedIsIgnoredButItsReleaseStillArrives) {
    auto* door = engine::GameObject::Create("Door")->AddComponent<CountingInteractable>();
    Sensor().UseSlot = door;
    UseAction& use = *Player().GetComponent<UseAction>();
    // Set by hand, because the locked press below must not start the action. Only the release can
    // then clear it, which proves that releases pass through the lock.
    use.SetPerforming(true);
    PlayerController::SetLocked(true);
    Press(engine::GamepadButton::A);
    EXPECT_EQ(door->uses, 0);
    Let(engine::GamepadButton::A);
    EXPECT_FALSE(use.IsPerforming());
    PlayerController::SetLocked(false);
    // The lock comes off first, so that being out of play is the one thing left to stop the second
    // press.
    PlayerController::SetActive(false);
    Press(engine::GamepadButton::A);
    EXPECT_EQ(door->uses, 0);
}

TEST_F(PlayerActions, TheUseButtonUsesWhatIsInReachButNeverAContainer) {
    auto* door = engine::GameObject::Create("Door")->AddComponent<CountingInteractable>();
    auto* bin = engine::GameObject::Create("Bin")->AddComponent<CountingInteractable>();
    bin->PromptType = Interactable::kContainer;
    UseAction& use = *Player().GetComponent<UseAction>();
    Sensor().UseSlot = bin;
    Press(engine::GamepadButton::A);
    Let(engine::GamepadButton::A);
    EXPECT_EQ(bin->uses, 0);
    use.ForcedInteractable = door; // a scripted moment wins over the sensor, once
    Press(engine::GamepadButton::A);
    Let(engine::GamepadButton::A);
    // The forced door was spent on the press before, so this one falls back to the sensor's bin.
    // That is a container, so neither count moves.
    Press(engine::GamepadButton::A);
    EXPECT_EQ(door->uses, 1);
    EXPECT_EQ(bin->uses, 0);
}

TEST_F(PlayerActions, CleaningIsRefusedWhileHiddenAndItsReleaseThenRaisesNothing) {
    int changes = 0;
    // The hub wants a plain function pointer, which a lambda gives only without captures. The
    // static pointer is how it reaches the local count.
    static int* counter = nullptr;
    counter = &changes;
    GameEvents::add_CleanActionChanged(+[](bool) { ++*counter; });
    PlayerController::SetHidden(true);
    Trigger(engine::GamepadAxis::RightTrigger, 1.0f);
    // The pull was refused, so no cleaning began and the release has nothing to end: the count is
    // still 0.
    Trigger(engine::GamepadAxis::RightTrigger, 0.0f);
    EXPECT_EQ(changes, 0);
    PlayerController::SetHidden(false);
    Trigger(engine::GamepadAxis::RightTrigger, 1.0f);
    EXPECT_TRUE(Player().Tool->Active);
    // Entering the camera view lets go of the mop as a release would.
    Trigger(engine::GamepadAxis::LeftTrigger, 1.0f);
    EXPECT_FALSE(Player().Tool->Active);
    EXPECT_TRUE(In<PlayerDefaultState>());
    // One change for the start and one for the end. The right trigger is still held here, so the
    // end came from the camera view.
    EXPECT_EQ(changes, 2);
}

TEST_F(PlayerActions, CarryingSlowsAndLoudensThePlayerAndAnOpenContainerTakesTheLoad) {
    auto* box = engine::GameObject::Create("Box")->AddComponent<CarriableObject>();
    box->Weight = 0.25f;
    auto* bin = engine::GameObject::Create("Bin")->AddComponent<CountingInteractable>();
    bin->PromptType = Interactable::kContainer;
    // Filling the slot by hand spares the test from placing the box within the sensor's reach.
    Sensor().CarrySlot = box;
    Press(engine::GamepadButton::X);
    Let(engine::GamepadButton::X);
    EXPECT_TRUE(CarriedObjectHolder::IsCarrying());
    // The weight comes off the full speed: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(Motor().SpeedFactor, 0.75f);
    EXPECT_FLOAT_EQ(Motor().NoiseMultiplier(), 1.5f);
    EXPECT_EQ(Animator().Current->AnimationName(), "carry_idle");
    input_->Stick(1, 0);
    Step(60);
    EXPECT_NEAR(Body().velocity().magnitude(), Motor().WalkSpeed * 0.75f, 0.05f);
    input_->Stick(0, 0);
    // A closed container is not a delivery: the load goes down on the floor.
    bin->Closed = true;
    Sensor().UseSlot = bin;
    Press(engine::GamepadButton::X);
    Let(engine::GamepadButton::X);
    EXPECT_FALSE(CarriedObjectHolder::IsCarrying());
    EXPECT_EQ(deliveries, 0);
    EXPECT_FLOAT_EQ(Motor().SpeedFactor, 1.0f);
    EXPECT_FLOAT_EQ(Motor().NoiseMultiplier(), 1.0f);
    // An open one takes it, once. (Each carry change empties the sensor's slots: set them again.)
    Sensor().CarrySlot = box;
    Press(engine::GamepadButton::X);
    Let(engine::GamepadButton::X);
    // Opened only now, after the box is back in his hands, so the next press differs from the
    // earlier one in the lid alone.
    bin->Closed = false;
    Sensor().UseSlot = bin;
    Press(engine::GamepadButton::X);
    Let(engine::GamepadButton::X);
    EXPECT_EQ(bin->uses, 1);
    EXPECT_EQ(deliveries, 1);
    EXPECT_EQ(levels().Progress->DeliveredObjects, 1);
    // One more frame, so that a removal left to the end of its frame is done before the box is
    // looked for.
    Step(1);
    EXPECT_EQ(engine::GameObject::Find("Box"), nullptr) << "used up";
}

} // namespace
} // namespace gloamwick::testing

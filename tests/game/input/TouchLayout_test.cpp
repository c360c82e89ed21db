// The on-screen half of the controls manager: the seven controls, shown and hidden as asked, hides
// of the action buttons deferred to the release, the saved layout, each scene's default layout and
// the kit-wide switch at the end of the frame.
#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "tests/game/input/ControlsWorld.h"

#include <gtest/gtest.h>

namespace gloamwick::testing {
namespace {

using engine::GamepadButton;
using inputkit::TouchManager;

// What the kit-wide switch reads in the late update of a frame.
class SwitchProbe final : public engine::MonoBehaviour {
  public:
    // Runs before the switch is applied at the end of the frame, so the last entry holds what the
    // late updates of the latest frame could read.
    void LateUpdate() override { seen.push_back(TouchManager::ControlsEnabled()); }
    std::vector<bool> seen;
};

using TouchLayoutTest = ControlsWorld;

// Six controls must be the very objects the fixture holds; for the popup control it is enough that
// one was found.
TEST_F(TouchLayoutTest, StartFindsTheSevenControlsAndSwitchesThemOff) {
    EXPECT_EQ(controls->PrimaryButton.get(), primary);
    EXPECT_EQ(controls->SecondaryButton.get(), secondary);
    EXPECT_EQ(controls->RightTriggerButton.get(), rightTrigger);
    EXPECT_EQ(controls->LeftTriggerButton.get(), leftTrigger);
    EXPECT_EQ(controls->FifthButton.get(), fifth);
    EXPECT_EQ(controls->Stick.get(), stick);
    EXPECT_NE(controls->PopupControl.get(), nullptr);
    EXPECT_FALSE(TouchManager::ControlsEnabled());
}

TEST_F(TouchLayoutTest, EachSceneGetsItsDefaultLayoutWithTheSwitchAtTheEndOfTheFrame) {
    // The probe has to outlive the scene loads below, because its last entry is read after the
    // level has been entered.
    auto* probe = Make("probe")->AddComponent<SwitchProbe>();
    engine::Object::DontDestroyOnLoad(probe->gameObject());
    // The popup control is switched on beforehand so that the leading 0 of the level's layout
    // shows the load turning it off.
    controls->SetPopupControlEnabled(true);
    Enter(kLevel);
    EXPECT_FALSE(TouchManager::ControlsEnabled()); // asked for, not yet applied
    Step();
    EXPECT_EQ(probe->seen.back(), false); // still off in the frame's late update
    EXPECT_TRUE(TouchManager::ControlsEnabled());
    // One digit stands for one control, 1 for shown: popup, primary, secondary, right trigger,
    // left trigger, fifth, stick. 0001111 is thus both triggers, the fifth button and the stick.
    EXPECT_EQ(Layout(), "0001111"); // popup off, action buttons wait for prompts
    EXPECT_TRUE(primary->Button.Visible() == false);
    EXPECT_TRUE(stick->Knob.Visible());

    // The return scene turns the switch off and the interstitial turns it on again, so the two
    // checks cannot pass on a value left over from the scene before.
    Enter(kReturnScene);
    Step();
    EXPECT_FALSE(TouchManager::ControlsEnabled());
    Enter(kInterstitial);
    Step();
    EXPECT_TRUE(TouchManager::ControlsEnabled());
}

TEST_F(TouchLayoutTest, ShowAndHideEachControl) {
    Enter(kLevel);
    Step();
    struct Row {
        const char* what;
        std::function<void(ControlsManager&)> call;
        const char* layout;
    };
    // The rows build on one another: a call starts from the layout the row above left and flips a
    // single digit, as 0001111 to 0101111 for the primary button. Reordering or dropping a row
    // changes the strings expected after it.
    const Row rows[] = {
        {"primary", [](ControlsManager& c) { c.ShowPrimaryButton(true, false); }, "0101111"},
        {"secondary", [](ControlsManager& c) { c.ShowSecondaryButton(true, false); }, "0111111"},
        {"no right trigger", [](ControlsManager& c) { c.ShowRightTriggerButton(false, false); }, "0110111"},
        {"no left trigger", [](ControlsManager& c) { c.ShowLeftTriggerButton(false, false); }, "0110011"},
        {"no fifth", [](ControlsManager& c) { c.ShowFifthButton(false, false); }, "0110001"},
        {"no stick", [](ControlsManager& c) { c.ShowStick(false, false); }, "0110000"},
        {"popup", [](ControlsManager& c) { c.SetPopupControlEnabled(true); }, "1110000"},
        {"no primary", [](ControlsManager& c) { c.ShowPrimaryButton(false, false); }, "1010000"},
        {"no secondary", [](ControlsManager& c) { c.ShowSecondaryButton(false, false); }, "1000000"},
    };
    for (const Row& row : rows) {
        row.call(*controls);
        EXPECT_EQ(Layout(), row.layout) << row.what;
    }
    // All of them were saved: a restore brings back the same.
    StartCoroutineOn(controls->RestoreControlsAfterRelease());
    EXPECT_EQ(Layout(), "1000000");
}

TEST_F(TouchLayoutTest, TemporaryChangesLeaveTheSavedLayoutAlone) {
    Enter(kLevel);
    Step();
    // The second argument true marks a temporary change, which skips the saved layout. From
    // 0001111 the right trigger goes first, giving 0000111, then the stick, giving 0000110.
    controls->ShowRightTriggerButton(false, true);
    controls->ShowStick(false, true);
    EXPECT_EQ(Layout(), "0000110");
    StartCoroutineOn(controls->RestoreControlsAfterRelease());
    // Nothing is held, so the restore has finished by the time the coroutine start returns and no
    // Step is needed.
    EXPECT_EQ(Layout(), "0001111");

    // Showing the stick by its state, or temporarily, does not save it shown.
    controls->ShowStick(false, false);
    // The call above saved the stick as hidden. SetStickState puts it on screen but leaves
    // StickShown false, and that flag is what the restore goes by.
    controls->SetStickState(true, false);
    EXPECT_TRUE(Shown(stick));
    EXPECT_FALSE(controls->StickShown);
    controls->ShowStick(true, true);
    StartCoroutineOn(controls->RestoreControlsAfterRelease());
    EXPECT_FALSE(Shown(stick));
    // With true as second argument and StickShown still false, the request to show does not bring
    // the stick up.
    controls->SetStickState(true, true);
    EXPECT_FALSE(Shown(stick));
}

TEST_F(TouchLayoutTest, AHideAskedWhileTheButtonIsHeldHappensAtItsRelease) {
    Enter(kLevel);
    Step();
    controls->ShowPrimaryButton(true, false);
    input.Touch(1, 700, 100); // the finger on the primary button
    Step();
    ASSERT_TRUE(controls->IsPrimaryHeld());
    controls->ShowPrimaryButton(false, false);
    // Several frames pass to show that the hide waits for the release and not just for the next
    // frame.
    Step(3);
    EXPECT_TRUE(Shown(primary)); // still under the finger, and still working
    EXPECT_TRUE(controls->IsPrimaryHeld());
    input.Lift(1);
    Step();
    EXPECT_FALSE(Shown(primary));
    EXPECT_FALSE(primary->gameObject()->activeSelf());

    // A show before the release stops the pending hide.
    controls->ShowPrimaryButton(true, false);
    // The controller's A button counts as holding the primary button just as the finger did, so
    // the hide is deferred here too.
    input.Hold(GamepadButton::A);
    Step();
    controls->ShowPrimaryButton(false, false);
    Step();
    // The show has to come while A is still down; after the release the pending hide would already
    // have been carried out.
    controls->ShowPrimaryButton(true, false);
    input.Release(GamepadButton::A);
    // The second frame gives a hide that was wrongly left pending the time to take effect before
    // the check.
    Step(2);
    EXPECT_TRUE(Shown(primary));
}

TEST_F(TouchLayoutTest, ALaterShowOfTheSecondaryButtonOutlivesTheHideThatWaited) {
    Enter(kLevel);
    Step();
    controls->ShowSecondaryButton(true, false);
    input.Hold(GamepadButton::X);
    Step();
    controls->ShowSecondaryButton(false, false);
    Step();
    EXPECT_TRUE(Shown(secondary));
    // The button is still on screen at this point, so the call changes nothing visible; what it
    // must do is cancel the hide that waits for X.
    controls->ShowSecondaryButton(true, false);
    input.Release(GamepadButton::X);
    Step(2);
    EXPECT_TRUE(Shown(secondary)); // the game asked for it last, so it stays
    EXPECT_TRUE(controls->SecondaryButtonShown);

    // X is up by now, so the hide is checked without a Step in between.
    controls->ShowSecondaryButton(false, false);
    EXPECT_FALSE(Shown(secondary)); // not held: hidden at once
}

TEST_F(TouchLayoutTest, TwoHidesWhileHeldAreUndoneByOneShow) {
    for (const bool isPrimary : {true, false}) {
        SCOPED_TRACE(isPrimary ? "primary" : "secondary");
        // Wraps the two calls so that both action buttons go through the same sequence, A standing
        // for the primary and X for the secondary.
        const auto show = [&](bool value) {
            if (isPrimary)
                controls->ShowPrimaryButton(value, false);
            else
                controls->ShowSecondaryButton(value, false);
        };
        const GamepadButton held = isPrimary ? GamepadButton::A : GamepadButton::X;
        Enter(kLevel);
        Step();
        show(true);
        input.Hold(held);
        Step();
        show(false);
        // If both requests started a wait of their own and the show stopped just one, the other
        // would still hide the button at the release. The last check of the loop catches that.
        show(false); // asked twice while held
        Step();
        show(true);
        input.Release(held);
        Step(2);
        EXPECT_TRUE(Shown(isPrimary ? primary : secondary)) << "shown last, so it stays at the release";
    }
}

TEST_F(TouchLayoutTest, TheRestoreWaitsUntilTheButtonsAreLetGo) {
    Enter(kLevel);
    Step();
    controls->ShowRightTriggerButton(false, true);
    // A pulled trigger counts as held even though its on-screen control has just been hidden, so
    // the restore started below has to wait for it.
    input.Trigger(engine::GamepadAxis::RightTrigger, 1.0f);
    Step();
    StartCoroutineOn(controls->RestoreControlsAfterRelease());
    Step(2);
    EXPECT_FALSE(Shown(rightTrigger));
    // One frame after the trigger returns to 0 the restore goes through and the saved state,
    // shown, comes back.
    input.Trigger(engine::GamepadAxis::RightTrigger, 0.0f);
    Step();
    EXPECT_TRUE(Shown(rightTrigger));
}

TEST_F(TouchLayoutTest, ASceneLoadedDuringADialogueKeepsItsControlsHidden) {
    // The conversation goes on across the load: its watcher survives it.
    Enter(kLevel, false);
    auto* lasting = Make("Lasting Watcher")->AddComponent<DialogueWatcher>();
    engine::Object::DontDestroyOnLoad(lasting->gameObject());
    Step();
    struct Row {
        int continueAction;
        const char* layout; // popup, primary, secondary, right trigger, left trigger, fifth, stick
    };
    // The primary and fifth buttons are shown in the three rows and the stick is hidden. Continue
    // action 6 adds the left trigger, 7 the right trigger and 4 neither.
    for (const Row& row : {Row{6, "0100110"}, Row{7, "0101010"}, Row{4, "0100010"}}) {
        controls->ShowPrimaryButton(true, false);
        lasting->ContinueAction = row.continueAction;
        lasting->SetInDialogue(true);
        // The load happens in mid-dialogue, so the level's usual 0001111 must not appear: the
        // stick in particular has to stay away.
        Enter(kLevel + 1, false);
        Step();
        EXPECT_EQ(Layout(), row.layout) << "continue action " << row.continueAction;
        EXPECT_TRUE(controls->PrimaryButtonShown);
    }
}

TEST_F(TouchLayoutTest, APauseSwitchesTheControlsOffAtTheEndOfTheFrame) {
    Enter(kLevel);
    Step();
    ASSERT_TRUE(TouchManager::ControlsEnabled());
    GameEvents::RaisePauseRequested();
    // The event merely asks for the change; until the frame ends, code reading the switch still
    // gets the old value.
    EXPECT_TRUE(TouchManager::ControlsEnabled());
    Step();
    EXPECT_FALSE(TouchManager::ControlsEnabled());
    EXPECT_FALSE(stick->Knob.Visible());
}

TEST_F(TouchLayoutTest, PromptSpritesAndButtonIcons) {
    auto texture = std::make_shared<engine::Texture2D>(40, 20);
    // A new sprite object for each call, so the pointer comparisons below can tell the four fields
    // apart.
    auto sprite = [&] {
        return engine::Sprite::Create(texture, engine::Rect(0, 0, 40, 20), {0.5f, 0.5f}, 10.0f);
    };
    controls->PrimaryPromptSprite = sprite();
    controls->RightTriggerPromptSprite = sprite();
    controls->LeftTriggerPromptSprite = sprite();
    controls->RightTriggerAlternateSprite = sprite();
    struct Row {
        int index;
        const std::shared_ptr<engine::Sprite>* sprite;
    };
    // Indexes outside 0 to 2 go to the nearer end: -3 gives the primary sprite like 0, and 17 the
    // left trigger's like 2.
    for (const Row& row :
         {Row{-3, &controls->PrimaryPromptSprite}, Row{0, &controls->PrimaryPromptSprite},
          Row{1, &controls->RightTriggerPromptSprite}, Row{2, &controls->LeftTriggerPromptSprite},
          Row{17, &controls->LeftTriggerPromptSprite}})
        EXPECT_EQ(controls->GetPromptSprite(row.index), *row.sprite) << row.index;

    controls->SetRightTriggerButtonSprite(true);
    EXPECT_EQ(rightTrigger->Button.IdleSprite, controls->RightTriggerAlternateSprite);
    EXPECT_EQ(rightTrigger->Button.BusySprite, controls->RightTriggerAlternateSprite);
    controls->SetRightTriggerButtonSprite(false);
    EXPECT_EQ(rightTrigger->Button.IdleSprite, controls->RightTriggerPromptSprite);

    controls->SetPrimaryButtonIcon(controls->PrimaryPromptSprite);
    // The sprite measures 40 by 20 pixels at 10 pixels per unit, which is where the 4 by 2 units
    // come from.
    EXPECT_EQ(primary->Button.Size, engine::Vector2(80, 40)); // 4 x 2 units, times 20
    EXPECT_EQ(primary->Button.IdleSprite, controls->PrimaryPromptSprite);
}

} // namespace
} // namespace gloamwick::testing

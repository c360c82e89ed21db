// The HUD's presets of the on-screen controls, over the controls manager.
#include "game/input/DialogueStatus.h"
#include "game/presentation/HudControls.h"
#include "tests/game/input/ControlsWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace gloamwick::testing {
namespace {

using engine::GamepadButton;

// Puts HudControls in a ControlsWorld and reads back which on-screen controls it leaves showing.
// The fixture enters the level and takes one step, so a test starts from "0001111", one digit per
// control. Tests then call presets or report prompts, with the dialogue set on the watcher and
// hiding or carrying set on the player. Results come from the shown objects, the manager's flags
// and the HUD's own prompt flags and release wait.
class HudControlsTest : public ControlsWorld {
  protected:
    // Scene 2 checks the stick after a dialogue; scene 3 is the one that then keeps it hidden.
    HudControlsTest()
        : ControlsWorld(
              {"Scene 0", "Scene 1", HudControls::kStickCheckScenes[0], HudControls::kStickHiddenScene}) {
        hud = game->AddComponent<HudControls>();
        Enter(kLevel);
        Step(); // the level's layout: "0001111"
    }

    HudControls* hud = nullptr;
};

struct PresetRow {
    const char* what;
    std::function<void(HudControls&)> call;
    const char* layout; // popup, primary, secondary, right trigger, left trigger, fifth, stick
};

// The rows form one sequence on one HUD, so each starts from what the row before left and their
// order matters. Putting down gives "0111111" because both prompts of the first row still count as
// showing, though picking up had turned their buttons off.
TEST_F(HudControlsTest, PresetsForHidingCarryingAndTheCameraView) {
    const PresetRow rows[] = {
        {"prompts for both buttons",
         [](HudControls& h) {
             h.OnPromptShown(false);
             h.OnPromptShown(true);
         },
         "0111111"},
        {"hiding: secondary off for now, clean off", [](HudControls& h) { h.ApplyPresetA(); }, "0100111"},
        {"leaving the spot", [](HudControls& h) { h.ApplyPresetB(); }, "0101111"},
        {"picking up: clean and primary off", [](HudControls& h) { h.ApplyPresetC(); }, "0000111"},
        {"putting down: the buttons of the prompts", [](HudControls& h) { h.RestoreSaved(); }, "0111111"},
        {"camera view", [](HudControls& h) { h.HideAllTemporarily(); }, "0000100"},
        {"camera view over", [](HudControls& h) { h.ShowCameraControls(); }, "0001111"},
        {"pause panel hidden at once", [](HudControls& h) { h.HideActionButtons(); }, "0001111"},
    };
    for (const PresetRow& row : rows) {
        row.call(*hud);
        EXPECT_EQ(Layout(), row.layout) << row.what;
    }
    EXPECT_FALSE(hud->PrimaryPromptShowing); // cleared by RestoreSaved
    EXPECT_FALSE(hud->SecondaryPromptShowing);
}

TEST_F(HudControlsTest, ThePausePanelSavesAndRestoresTheActionButtons) {
    controls->ShowPrimaryButton(true, false);
    hud->SaveActionButtons();
    EXPECT_TRUE(hud->SavedPrimary);
    EXPECT_FALSE(hud->SavedSecondary);
    hud->HideActionButtons();
    EXPECT_EQ(Layout(), "0001111");
    hud->RestoreActionButtons();
    EXPECT_EQ(Layout(), "0101111");
    // Beyond hiding the action buttons, this forgets the saved state and turns the stick off, so
    // the last digit falls from 1 to 0.
    hud->ClearSavedAndHide();
    EXPECT_FALSE(hud->SavedPrimary);
    EXPECT_EQ(Layout(), "0001110");
}

TEST_F(HudControlsTest, DialogueControlsByContinueAction) {
    struct Row {
        int continueAction;
        const char* layout;
    };
    const Row rows[] = {{1, "0100011"}, {4, "0000010"}, {6, "0100110"}, {7, "0101010"},
                        {0, "0100010"}, {2, "0100010"}, {3, "0100010"}, {5, "0100010"}};
    for (const Row& row : rows) {
        // Continue action 4 hides the primary button, so it is put back before each row. Otherwise
        // the row for 6 would start without it.
        controls->ShowPrimaryButton(true, false);
        hud->ApplyDialogueControls(row.continueAction);
        EXPECT_EQ(Layout(), row.layout) << "continue action " << row.continueAction;
    }
}

TEST_F(HudControlsTest, AfterADialogueTheStickIsCheckedOnlyInItsScenes) {
    hud->ApplyDialogueControls(4);
    // The argument picks the layout: from "0000010", true adds the primary button and the stick,
    // while false brings back the level's "0001111".
    hud->RestoreAfterDialogue(true);
    EXPECT_EQ(Layout(), "0100011"); // the stick and the primary button only

    hud->RestoreAfterDialogue(false);
    EXPECT_EQ(Layout(), "0001111");
    EXPECT_FALSE(hud->IsInvoking("CheckStickAfterDialogue"));

    Enter(2);
    Step();
    hud->RestoreAfterDialogue(false);
    EXPECT_TRUE(hud->IsInvoking("CheckStickAfterDialogue"));
    // Four steps give the delayed check time to run: in scene 3 below it has not acted after two
    // steps but has after four.
    Step(4);
    EXPECT_TRUE(Shown(stick)); // scene 2 checks, but keeps the stick

    Enter(3);
    Step();
    hud->RestoreAfterDialogue(false);
    Step(2);
    EXPECT_TRUE(Shown(stick));
    Step(2); // 0.05 s later
    EXPECT_FALSE(Shown(stick));
    EXPECT_FALSE(controls->StickShown);
}

TEST_F(HudControlsTest, APrimaryPromptDuringADialogueWhileHiddenHidesThePrimaryButton) {
    struct Row {
        bool dialogue, hidden, shown;
    };
    for (const Row& row :
         {Row{false, false, true}, Row{true, false, true}, Row{false, true, true}, Row{true, true, false}}) {
        // The button starts in the opposite state to the expected one, so the prompt itself must
        // change it. In the last row it starts shown and has to end hidden.
        controls->ShowPrimaryButton(!row.shown, false);
        watcher->SetInDialogue(row.dialogue);
        player->hidden = row.hidden;
        hud->OnPromptShown(false);
        EXPECT_EQ(Shown(primary), row.shown) << row.dialogue << row.hidden;
    }
}

TEST_F(HudControlsTest, TheHudSeesTheDialogueAsTheControlsDo) {
    // A watcher whose object went inactive runs no conversation, for the controls and for the HUD.
    watcher->SetInDialogue(true);
    // The watcher keeps its dialogue flag, and only its object goes inactive. With the player
    // hidden, a running dialogue would hide the primary button here, so seeing it shown proves the
    // HUD ignores the flag.
    watcher->gameObject()->SetActive(false);
    ASSERT_FALSE(DialogueStatus::DialogueRunning());
    player->hidden = true;
    controls->ShowPrimaryButton(false, false);
    hud->OnPromptShown(false);
    EXPECT_TRUE(Shown(primary)) << "no dialogue: the primary button shows for the prompt";
}

TEST_F(HudControlsTest, HidingAPromptDuringADialogueKeepsThePrimaryButtonButStillWaits) {
    hud->OnPromptShown(false);
    watcher->SetInDialogue(true);
    hud->OnPromptHidden(false);
    EXPECT_TRUE(Shown(primary));
    EXPECT_FALSE(hud->PrimaryPromptShowing);
    // The prompt's flag is cleared and the wait for a release begins even though the dialogue
    // keeps the button on screen.
    EXPECT_TRUE(hud->ReleaseWait.valid());
}

TEST_F(HudControlsTest, HidingASecondaryPromptKeepsTheButtonWhileCarrying) {
    hud->OnPromptShown(true);
    player->carrying = true;
    hud->OnPromptHidden(true);
    EXPECT_TRUE(Shown(secondary));
    player->carrying = false;
    hud->OnPromptShown(true);
    hud->OnPromptHidden(true);
    EXPECT_FALSE(Shown(secondary));
}

TEST_F(HudControlsTest, HidingAPromptWhileTheTouchControlsAreOffChangesNothing) {
    hud->OnPromptShown(false);
    GameEvents::RaisePauseRequested();
    Step();
    hud->OnPromptHidden(false);
    // The hide is dropped whole: the prompt still counts as showing, the manager's flag stays set
    // and no release wait begins.
    EXPECT_TRUE(hud->PrimaryPromptShowing);
    EXPECT_TRUE(controls->PrimaryButtonShown);
    EXPECT_FALSE(hud->ReleaseWait.valid());
}

TEST_F(HudControlsTest, HidingAPromptUnderAPressedButtonRestoresTheLayoutAfterTheRelease) {
    controls->ShowRightTriggerButton(false, true); // off for the moment; saved shown
    hud->OnPromptShown(false);
    input.Hold(GamepadButton::A);
    Step();
    // With A held, the hide only starts the wait, and three steps change nothing. The step after
    // the release brings the right trigger back from its saved state and hides the primary button.
    hud->OnPromptHidden(false);
    Step(3);
    EXPECT_FALSE(Shown(rightTrigger));
    EXPECT_TRUE(Shown(primary)); // its hide waits for the release too
    input.Release(GamepadButton::A);
    Step();
    EXPECT_TRUE(Shown(rightTrigger));
    EXPECT_FALSE(Shown(primary));
}

} // namespace
} // namespace gloamwick::testing

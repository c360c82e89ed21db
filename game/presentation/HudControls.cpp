/*
 * Turns game situations into calls that show or hide single controls on the persistent controls
 * manager. Two pairs of flags are kept here: the saved pair copies what the manager reports for
 * the primary and secondary buttons and is written back later, while the prompt pair records which
 * prompts are up and is used up by RestoreSaved. Hiding a prompt can also start a coroutine that
 * waits until both buttons are let go and then runs the manager's own restore.
 */
#include "game/presentation/HudControls.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/content/SceneManager.h"
#include "game/input/ControlledPlayer.h"
#include "game/input/ControlsManager.h"
#include "game/input/DialogueStatus.h"
#include "kits/input/TouchManager.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace gloamwick {

GLOAMWICK_CLASS(HudControls, engine::MonoBehaviour, HudPresets) {
    // Invoked by name after a dialogue in the scenes that check the stick.
    GLOAMWICK_METHOD(CheckStickAfterDialogue);
}

namespace {

ControlsManager& Controls() {
    return PersistentControlsManager();
}

const char* Bool(bool value) {
    return value ? "True" : "False";
}

// Found as the controls find it (DialogueStatus): a scene without an active dialogue watcher has no
// conversation running.
bool DialogueRunning() {
    return DialogueStatus::DialogueRunning();
}

// A scene without a controlled player counts as not hidden, and below as not carrying.
bool PlayerHidden() {
    const ControlledPlayer* player = ControlledPlayer::Find();
    return player != nullptr && player->IsPlayerHidden();
}

bool PlayerCarrying() {
    const ControlledPlayer* player = ControlledPlayer::Find();
    return player != nullptr && player->IsPlayerCarrying();
}

std::string ActiveSceneName() {
    return engine::SceneManager::GetActiveScene().name();
}

} // namespace

void HudControls::HideActionButtons() {
    Controls().ShowPrimaryButton(false, false);
    Controls().ShowSecondaryButton(false, false);
}

// With the saved pair cleared, a later RestoreActionButtons hides both buttons unless
// SaveActionButtons has run in between.
void HudControls::ClearSavedAndHide() {
    SavedPrimary = false;
    SavedSecondary = false;
    Controls().ShowPrimaryButton(false, false);
    Controls().ShowSecondaryButton(false, false);
    Controls().ShowStick(false, false);
}

// Copies the manager's flags as they stand, so it has to run before the buttons are hidden if
// RestoreActionButtons is to bring them back.
void HudControls::SaveActionButtons() {
    SavedPrimary = Controls().PrimaryButtonShown;
    SavedSecondary = Controls().SecondaryButtonShown;
}

void HudControls::RestoreActionButtons() {
    Controls().ShowPrimaryButton(SavedPrimary, false);
    Controls().ShowSecondaryButton(SavedSecondary, false);
}

void HudControls::HideAllTemporarily() {
    ControlsManager& controls = Controls();
    controls.ShowPrimaryButton(false, true);
    controls.ShowSecondaryButton(false, true);
    controls.ShowRightTriggerButton(false, true);
    controls.ShowFifthButton(false, true);
    controls.ShowStick(false, true);
}

void HudControls::ShowCameraControls() {
    ControlsManager& controls = Controls();
    controls.ShowFifthButton(true, false);
    controls.ShowRightTriggerButton(true, false);
    controls.ShowStick(true, false);
}

void HudControls::ApplyPresetA() {
    engine::Debug::Log("HudControls: controls for hiding");
    ControlsManager& controls = Controls();
    controls.ShowSecondaryButton(false, true);
    controls.ShowRightTriggerButton(false, false);
    controls.ShowLeftTriggerButton(true, false);
}

void HudControls::ApplyPresetB() {
    engine::Debug::Log("HudControls: controls for leaving a hiding spot");
    ControlsManager& controls = Controls();
    controls.ShowRightTriggerButton(true, false);
    controls.ShowLeftTriggerButton(true, false);
}

// An action of 6 shows the left trigger, hides the stick and the right trigger and leaves the
// primary button alone. A value that matches none of the cases, such as 2, hides the stick and
// both triggers.
void HudControls::ApplyDialogueControls(int continueAction) {
    engine::Debug::Log(std::string("HudControls: dialogue continues with primary ") +
                       Bool(continueAction == 4) + ", left trigger " + Bool(continueAction == 6) +
                       ", right trigger " + Bool(continueAction == 7));
    ControlsManager& controls = Controls();
    controls.ShowStick(continueAction == 1, false);
    if (continueAction == 4) controls.ShowPrimaryButton(false, false);
    controls.ShowLeftTriggerButton(continueAction == 6, false);
    controls.ShowRightTriggerButton(continueAction == 7, false);
}

void HudControls::RestoreAfterDialogue(bool primaryOnly) {
    ControlsManager& controls = Controls();
    controls.ShowStick(true, false);
    // This way out leaves both triggers as they are and skips the stick check.
    if (primaryOnly) {
        controls.ShowPrimaryButton(true, false);
        return;
    }
    controls.ShowPrimaryButton(false, false);
    controls.ShowRightTriggerButton(true, false);
    controls.ShowLeftTriggerButton(true, false);
    const std::string scene = ActiveSceneName();
    if (std::find(std::begin(kStickCheckScenes), std::end(kStickCheckScenes), scene) !=
        std::end(kStickCheckScenes)) {
        engine::Debug::Log("HudControls: checking the stick after the dialogue");
        // The name must match the method registered at the top, so a rename has to change both.
        // The delay puts the check after the ShowStick call above, so that in kStickHiddenScene
        // the hiding comes last.
        Invoke("CheckStickAfterDialogue", 0.05f);
    }
}

void HudControls::CheckStickAfterDialogue() {
    // The scene is read again here, so a change of scene during the delay is judged by the new
    // one. The other four listed scenes only get the log line.
    const std::string scene = ActiveSceneName();
    engine::Debug::Log("HudControls: " + scene);
    if (scene == kStickHiddenScene) {
        engine::Debug::Log(scene + ": the stick stays hidden");
        Controls().SetStickState(false, true);
    }
}

void HudControls::OnPromptShown(bool secondary) {
    const bool dialogue = DialogueRunning();
    const bool hidden = PlayerHidden();
    if (secondary) {
        SecondaryPromptShowing = true;
        Controls().ShowSecondaryButton(true, false);
        return;
    }
    // Set even when the button is held back below, so that RestoreSaved can still show it later.
    PrimaryPromptShowing = true;
    // A wait left over from an earlier hidden prompt would otherwise restore the controls after
    // this prompt has set its button. A secondary prompt returns above and leaves the wait
    // running.
    if (ReleaseWait.isRunning()) StopCoroutine(ReleaseWait);
    ReleaseWait = {};
    // Only both together keep the button away: a dialogue with a visible player, or a hidden
    // player without a dialogue, still shows it.
    Controls().ShowPrimaryButton(!(dialogue && hidden), false);
}

void HudControls::OnPromptHidden(bool secondary) {
    if (!inputkit::TouchManager::ControlsEnabled()) return;
    if (secondary) {
        SecondaryPromptShowing = false;
        // A player who carries something keeps the secondary button although the prompt is gone.
        Controls().ShowSecondaryButton(PlayerCarrying(), false);
    } else {
        PrimaryPromptShowing = false;
        // During a dialogue the primary button stays as it is.
        if (!DialogueRunning()) Controls().ShowPrimaryButton(false, false);
    }
    if (gameObject()->activeInHierarchy()) ReleaseWait = StartCoroutine(WaitForRelease());
}

void HudControls::ApplyPresetC() {
    Controls().ShowRightTriggerButton(false, false);
    Controls().ShowPrimaryButton(false, false);
}

// Works from the prompt flags, not from SavedPrimary and SavedSecondary. It clears them as well,
// so a second call with no new prompt in between hides both buttons.
void HudControls::RestoreSaved() {
    ControlsManager& controls = Controls();
    controls.ShowSecondaryButton(SecondaryPromptShowing, false);
    controls.ShowRightTriggerButton(true, false);
    controls.ShowPrimaryButton(PrimaryPromptShowing, false);
    SecondaryPromptShowing = false;
    PrimaryPromptShowing = false;
}

engine::Coroutine HudControls::WaitForRelease() {
    engine::Ref<HudControls> self(this);
    // The component may be destroyed during the wait, so self is tested after each resume before
    // anything else is touched. With neither button held, the loop ends at once without waiting a
    // frame.
    while (self && (Controls().IsPrimaryHeld() || Controls().IsSecondaryHeld()))
        co_await engine::WaitForEndOfFrame();
    if (self) StartCoroutine(Controls().RestoreControlsAfterRelease());
}

} // namespace gloamwick

#pragma once
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "game/input/HudPresets.h"

namespace gloamwick {

// Which on-screen controls show in the game's situations: a dialogue line waiting for an input, the
// end of a dialogue, interaction prompts, carrying, hiding, the camera view and the pause panel. It
// has no controls of its own; every change goes to the controls manager, which keeps the saved layout
// and hides the primary and secondary buttons only once they are let go. A service on the persistent
// object (GameManager.HudControls).
class HudControls final : public engine::MonoBehaviour, public HudPresets {
  public:
    // The scenes whose dialogues end with a check of the stick, and the one of them where the stick
    // then stays hidden (content).
    static constexpr const char* kStickCheckScenes[] = {"Level04", "Level08", "Level11", "Level15",
                                                        "Level18"};
    static constexpr const char* kStickHiddenScene = "Level15";

    // ---- fields, in declaration order ---------------------------------------------------------
    // The primary and secondary buttons' visibility, kept while the pause panel is open.
    bool SavedPrimary = false;
    bool SavedSecondary = false;
    // An interaction prompt for the secondary or the primary button is on screen.
    bool SecondaryPromptShowing = false;
    bool PrimaryPromptShowing = false;
    // The wait for the buttons' release that a hidden prompt started.
    engine::CoroutineHandle ReleaseWait;

    // ---- operations ---------------------------------------------------------------------------
    void HideActionButtons();
    void ClearSavedAndHide();
    void SaveActionButtons();
    void RestoreActionButtons();
    void HideAllTemporarily() override;
    void ShowCameraControls() override;
    // The player hides / leaves the hiding spot.
    void ApplyPresetA() override;
    void ApplyPresetB() override;
    // A dialogue line waits for its continue action (a GameAction value).
    void ApplyDialogueControls(int continueAction) override;
    void RestoreAfterDialogue(bool primaryOnly) override;
    void CheckStickAfterDialogue();
    void OnPromptShown(bool secondary) override;
    void OnPromptHidden(bool secondary) override;
    // The player picks something up / puts it down.
    void ApplyPresetC() override;
    void RestoreSaved() override;

  private:
    engine::Coroutine WaitForRelease();
};

} // namespace gloamwick

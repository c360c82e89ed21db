#pragma once

namespace gloamwick {

// The on-screen control presets the player's side asks for when he hides, leaves a hiding spot,
// picks something up and puts it down, opens the camera overview, and the buttons that go with the
// interaction prompts. HudControls on the persistent object provides them.
class HudPresets {
  public:
    virtual ~HudPresets() = default;
    // The player hides / leaves the hiding spot.
    virtual void ApplyPresetA() = 0;
    virtual void ApplyPresetB() = 0;
    // The player picks something up / puts it down.
    virtual void ApplyPresetC() = 0;
    virtual void RestoreSaved() = 0;
    // A conversation's line waits for its continue action (a GameAction value); the conversation
    // ended (primaryOnly: the primary button comes back).
    virtual void ApplyDialogueControls(int continueAction) = 0;
    virtual void RestoreAfterDialogue(bool primaryOnly) = 0;
    // The camera overview opens (every control goes) / closes (the stick and the triggers return).
    virtual void HideAllTemporarily() = 0;
    virtual void ShowCameraControls() = 0;
    // An interaction prompt came up / went: the use button, or the carry button for a carry prompt.
    virtual void OnPromptShown(bool secondary) = 0;
    virtual void OnPromptHidden(bool secondary) = 0;

    // The presets on the persistent object, or nullptr.
    static HudPresets* Find();
};

} // namespace gloamwick

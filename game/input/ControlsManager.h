#pragma once
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/content/LoadSceneMode.h"
#include "engine/content/Sprite.h"
#include "engine/math/Vector2.h"
#include "game/core/ActionCode.h"
#include "game/core/ITouchControls.h"
#include "game/core/StateMachine.h"
#include "game/input/GameActions.h"

#include <memory>
#include <string>

namespace engine {
class Scene;
}

namespace inputkit {
class InputDevice;
class PlayerAction;
class TouchButtonControl;
class TouchControl;
class TouchStickControl;
} // namespace inputkit

namespace gloamwick {

class HidingSpot;

// The one component that turns device input into game input. It builds the action set of play on the
// input kit, polls it once a frame on real time (so input works while the game is paused) through
// three input states, and raises what happened as action codes on the hub. It keeps the move
// direction the player's motor reads and a flag that blocks all polling, and it owns the seven
// on-screen touch controls: which are shown, the saved layout that is restored once the player lets go
// of the buttons, the trigger buttons' icons and the prompt sprites.
//
// It lives on the persistent object beside the other services (GameManager.ControlsManager).
class ControlsManager final : public engine::MonoBehaviour, public ITouchControls {
  public:
    // The names under which Start finds the on-screen controls the content does not set.
    static constexpr const char* kPopupControlName = "Touch Popup Control";
    static constexpr const char* kPrimaryButtonName = "Touch Primary Button";
    static constexpr const char* kSecondaryButtonName = "Touch Secondary Button";
    static constexpr const char* kRightTriggerButtonName = "Touch Right Trigger Button";
    static constexpr const char* kLeftTriggerButtonName = "Touch Left Trigger Button";
    static constexpr const char* kFifthButtonName = "Touch Fifth Button";
    static constexpr const char* kStickName = "Touch Stick";
    // What ScheduleDelayedCall invokes by name after the player leaves a hiding spot.
    static constexpr const char* kAfterHidingCall = "RepressRightTrigger";

    // ---- fields, in declaration order ---------------------------------------------------------
    // The move stick's value must be longer than this before move input counts.
    float MoveThreshold = 0.25f;
    // The active input type: none before Start, the player's devices from Start on (the only type
    // the game ever writes).
    static constexpr int kInputSourceNone = 0;
    static constexpr int kInputSourceDevices = 1;
    int InputSource = kInputSourceNone;
    std::unique_ptr<GameActions> Actions;

    // Prompt icons 0, 1 and 2; the last two are also the trigger buttons' normal icons.
    std::shared_ptr<engine::Sprite> PrimaryPromptSprite;
    std::shared_ptr<engine::Sprite> RightTriggerPromptSprite;
    std::shared_ptr<engine::Sprite> LeftTriggerPromptSprite;
    std::shared_ptr<engine::Sprite> RightTriggerAlternateSprite;
    std::shared_ptr<engine::Sprite> LeftTriggerAlternateSprite;
    // The seven controls' objects, set in the content or found by name at start.
    engine::Ref<engine::GameObject> PopupControlObject;
    engine::Ref<engine::GameObject> PrimaryButtonObject;
    engine::Ref<engine::GameObject> SecondaryButtonObject;
    engine::Ref<engine::GameObject> RightTriggerButtonObject;
    engine::Ref<engine::GameObject> LeftTriggerButtonObject;
    engine::Ref<engine::GameObject> FifthButtonObject;
    engine::Ref<engine::GameObject> StickObject;
    // Their control components (only the popup control's enabled flag is used).
    engine::Ref<inputkit::TouchControl> PopupControl;
    engine::Ref<inputkit::TouchButtonControl> PrimaryButton;
    engine::Ref<inputkit::TouchButtonControl> SecondaryButton;
    engine::Ref<inputkit::TouchButtonControl> RightTriggerButton;
    engine::Ref<inputkit::TouchButtonControl> LeftTriggerButton;
    engine::Ref<inputkit::TouchButtonControl> FifthButton;
    engine::Ref<inputkit::TouchStickControl> Stick;
    // The saved layout: what the controls look like in normal play.
    bool PopupControlShown = false;
    bool PrimaryButtonShown = false;
    bool SecondaryButtonShown = false;
    bool RightTriggerButtonShown = true;
    bool LeftTriggerButtonShown = true;
    bool FifthButtonShown = true;
    bool StickShown = true;
    // The deferred hides of the primary and secondary buttons, while they wait for a release.
    engine::CoroutineHandle PendingPrimaryHide;
    engine::CoroutineHandle PendingSecondaryHide;

    std::unique_ptr<StateMachine<ControlsManager>> InputStates;
    bool InputBlocked = false;
    // Time::realtimeSinceStartup at the last unblocked update.
    float LastRealTime = 0.0f;
    // Each component -1, 0 or 1.
    engine::Vector2 MoveDirection;

    // ---- engine messages ------------------------------------------------------------------------
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    // ---- polling (the input states use these) -------------------------------------------------
    // Pressed this frame (after raising ActionPressed), released this frame (after raising
    // ActionReleased), held, or idle.
    ActionPoll PollAction(inputkit::PlayerAction* action, ActionCode code);
    // Move input counts as device input: the input type becomes the devices' while the move stick is
    // beyond the threshold.
    void UpdateInputTypeFromMove();
    bool IsMoveBeyondThreshold() const;

    // ---- operations used by other components --------------------------------------------------
    bool IsInputBlocked() const { return InputBlocked; }
    // Blocking also zeroes the move direction.
    void SetInputBlocked(bool blocked);
    // The player was caught.
    void EnterRestrictedInput();
    static inputkit::InputDevice* ActiveDevice();
    // A pause, in gameplay scenes and the interstitial.
    void RequestPause();
    // Before a menu raises ActionReleased with MenuReset.
    void ResetMenuState();
    // The action behind a GameAction value; nullptr for values outside 0 to 9.
    inputkit::PlayerAction* GetAction(int gameAction) const;

    // Offered; nothing in the game calls them.
    inputkit::InputDevice* Device();
    void SetDevice(inputkit::InputDevice* device) { device_ = device; }
    // The kit's key code of the action's last binding when that is a key binding, 0 otherwise.
    int GetBoundKey(int gameAction) const;
    int GetKeyboardKey(int gameAction) const { return GetBoundKey(gameAction); }
    // The kit's name of a kit key code; std::out_of_range for a code the kit does not know.
    static std::string KeyName(int keyCode);
    // A screen point on the main camera's plane z = 0.
    static engine::Vector2 ScreenToWorld2D(engine::Vector2 screenPoint);

    // The label of a game action for on-screen hints: the move text (in the current language, from the
    // localisation service's table, or the fixed "STICK") or the name of the controller button bound
    // to it.
    static std::string GetActionLabel(int gameAction, bool useLocalizedMoveText);

    // ---- reactions --------------------------------------------------------------------------
    // GameEvents::ResetRequested: unblocks the input, then SelectInputState.
    void OnResetRequested(bool restart);
    void SelectInputState(bool force);
    void EnterDialogueInput();
    void EnterGameplayInput();
    void ReleaseTriggersAndRestrict();
    void BlockInputAndReset();
    void UnblockInput();
    void RepressRightTrigger();
    void OnHidingChanged(bool hidden, HidingSpot* spot);
    void ScheduleDelayedCall();
    void OnDeviceAttached(inputkit::InputDevice* device);
    void OnDeviceDetached(inputkit::InputDevice* device);
    void ApplyControlLayout(engine::Scene scene, engine::LoadSceneMode mode);
    void DisableTouchControls();

    // ---- on-screen controls -------------------------------------------------------------------
    // show: true shows, false hides; temporary: leave the saved layout alone. Hiding the primary or
    // secondary button waits until the player has let go of that action; showing it stops such a
    // pending hide.
    void ShowPrimaryButton(bool show, bool temporary);
    void ShowSecondaryButton(bool show, bool temporary);
    void ShowRightTriggerButton(bool show, bool temporary = false);
    void ShowLeftTriggerButton(bool show, bool temporary = false);
    void ShowFifthButton(bool show, bool temporary = false);
    void ShowStick(bool show, bool temporary = false);
    // forceHide: hide the stick and save it hidden; otherwise enable it as `show` says, saved layout
    // untouched.
    void SetStickState(bool show, bool forceHide);
    void SetPopupControlEnabled(bool value);

    // Prompt icon 0 (below 1), 1, or 2 (anything else).
    std::shared_ptr<engine::Sprite> GetPromptSprite(int index) const;
    void SetRightTriggerButtonSprite(bool alternate);
    void SetLeftTriggerButtonSprite(bool alternate);
    void SetPrimaryButtonIcon(std::shared_ptr<engine::Sprite> sprite);

    bool IsPrimaryHeld() const;
    bool IsSecondaryHeld() const;
    bool IsRightTriggerHeld() const;

    // The saved layout for the current dialogue situation (the controls change when it is applied).
    void ApplyDefaultVisibility();

    // Routines the caller starts as coroutines on itself.
    engine::Coroutine SetTouchControlsEnabled(bool enable, bool restore) override;
    engine::Coroutine RestoreControlsAfterRelease();
    engine::Coroutine SetPrimaryButtonAfterRelease(bool value);
    engine::Coroutine SetSecondaryButtonAfterRelease(bool value);
    engine::Coroutine DisableStick();

  private:
    void FindControls();
    void AddBindings();
    void Subscribe();
    void RecentreKnob();

    inputkit::InputDevice* device_ = nullptr;
    int deviceAttachedToken_ = 0;
    int deviceDetachedToken_ = 0;
    int sceneLoadedToken_ = 0;
};

// GameManager.ControlsManager: the controls manager on the persistent object. Throws
// engine::NullReferenceException when there is none.
ControlsManager& PersistentControlsManager();

} // namespace gloamwick

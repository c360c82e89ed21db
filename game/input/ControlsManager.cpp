/*
 * Turns device input into game events and decides which input state is in charge. Start finds the
 * on-screen controls, binds the actions, builds the state machine and then subscribes to the
 * events that switch or block it; OnDisable takes the subscriptions back. Each Update drives the
 * current state unless InputBlocked is set. Blocking and the choice of state are separate: lifting
 * a block does not change the state, and most state changes leave the block alone.
 */
#include "game/input/ControlsManager.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/content/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/rendering/Camera.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/SceneIndex.h"
#include "game/input/DialogueInputState.h"
#include "game/input/DialogueStatus.h"
#include "game/input/GameplayInputState.h"
#include "game/input/RestrictedInputState.h"
#include "game/localisation/Localization.h"
#include "kits/input/InputManager.h"
#include "kits/input/KeyBindingSource.h"
#include "kits/input/TouchButtonControl.h"
#include "kits/input/TouchManager.h"
#include "kits/input/TouchStickControl.h"

#include <stdexcept>

namespace gloamwick {

GLOAMWICK_CLASS(ControlsManager, engine::MonoBehaviour, ITouchControls) {
    // Invoked by name after the player leaves a hiding spot (kAfterHidingCall).
    GLOAMWICK_METHOD(RepressRightTrigger);
}

namespace {

// Finds a control object by name when the content did not set it, and its control component. A
// missing control is logged, naming it, and the controls manager works on without it.
template <class Control>
void Find(engine::Ref<engine::GameObject>& object, engine::Ref<Control>& control, const char* name) {
    // An object set by the content wins, and the search by name is only the fallback.
    if (!object) object = engine::GameObject::Find(name);
    if (!object) {
        engine::Debug::LogError(std::string("ControlsManager: no on-screen control object named '") + name +
                                "'");
        return;
    }
    // Taken from the object each time, so a control reference set earlier is overwritten, even
    // with an empty one.
    control = object->template GetComponent<Control>();
    if (!control)
        engine::Debug::LogError(std::string("ControlsManager: the object '") + name +
                                "' carries no control of its kind");
}

} // namespace

// Spares callers a null check: it returns a live reference or throws.
ControlsManager& PersistentControlsManager() {
    ControlsManager* controls = GameManager::ControlsManager();
    if (controls == nullptr)
        throw engine::NullReferenceException("GameManager: the persistent object has no ControlsManager");
    return *controls;
}

// Only the control objects are visited here, not the control components on them; FindControls
// derives those from the objects in Start.
void ControlsManager::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("MoveThreshold", MoveThreshold);
    visitor.Field("PrimaryPromptSprite", PrimaryPromptSprite);
    visitor.Field("RightTriggerPromptSprite", RightTriggerPromptSprite);
    visitor.Field("LeftTriggerPromptSprite", LeftTriggerPromptSprite);
    visitor.Field("RightTriggerAlternateSprite", RightTriggerAlternateSprite);
    visitor.Field("LeftTriggerAlternateSprite", LeftTriggerAlternateSprite);
    visitor.Field("PopupControlObject", PopupControlObject);
    visitor.Field("PrimaryButtonObject", PrimaryButtonObject);
    visitor.Field("SecondaryButtonObject", SecondaryButtonObject);
    visitor.Field("RightTriggerButtonObject", RightTriggerButtonObject);
    visitor.Field("LeftTriggerButtonObject", LeftTriggerButtonObject);
    visitor.Field("FifthButtonObject", FifthButtonObject);
    visitor.Field("StickObject", StickObject);
}

// ---- lifecycle --------------------------------------------------------------------------------

void ControlsManager::Start() {
    FindControls();
    engine::Input::ResetInputAxes();
    // Has to exist before AddBindings, which dereferences it.
    Actions = std::make_unique<GameActions>();
    InputSource = kInputSourceDevices;
    AddBindings();
    // A state machine that already exists is kept together with its current state. All three
    // states that this class switches to are set up here, so a further state needs its own
    // AddState call.
    if (!InputStates) {
        InputStates =
            std::make_unique<StateMachine<ControlsManager>>(this, std::make_unique<GameplayInputState>());
        InputStates->AddState(std::make_unique<RestrictedInputState>());
        InputStates->AddState(std::make_unique<DialogueInputState>());
    }
    // Comes after the state machine is built, because several of the handlers call ChangeState on
    // it straight away.
    Subscribe();
    // No on-screen control works until a scene's layout switches them on.
    inputkit::TouchManager::SetControlsEnabled(false);
}

void ControlsManager::FindControls() {
    Find(PopupControlObject, PopupControl, kPopupControlName);
    Find(PrimaryButtonObject, PrimaryButton, kPrimaryButtonName);
    Find(SecondaryButtonObject, SecondaryButton, kSecondaryButtonName);
    Find(RightTriggerButtonObject, RightTriggerButton, kRightTriggerButtonName);
    Find(LeftTriggerButtonObject, LeftTriggerButton, kLeftTriggerButtonName);
    Find(FifthButtonObject, FifthButton, kFifthButtonName);
    Find(StickObject, Stick, kStickName);
}

// Binds the controller buttons. Each direction answers to both the pad and the left stick.
// GetActionLabel spells out the names of these same buttons by hand, so a change here needs the
// matching change there.
void ControlsManager::AddBindings() {
    using inputkit::InputControlType;
    GameActions& a = *Actions;
    a.Left->AddDefaultBinding(InputControlType::DPadLeft);
    a.Left->AddDefaultBinding(InputControlType::LeftStickLeft);
    a.Up->AddDefaultBinding(InputControlType::DPadUp);
    a.Up->AddDefaultBinding(InputControlType::LeftStickUp);
    a.Right->AddDefaultBinding(InputControlType::DPadRight);
    a.Right->AddDefaultBinding(InputControlType::LeftStickRight);
    a.Down->AddDefaultBinding(InputControlType::DPadDown);
    a.Down->AddDefaultBinding(InputControlType::LeftStickDown);
    a.Move->SetRaw(true);
    a.Primary->AddDefaultBinding(InputControlType::Action1);
    a.RightTrigger->AddDefaultBinding(InputControlType::RightTrigger);
    a.Secondary->AddDefaultBinding(InputControlType::Action3);
    a.LeftTrigger->AddDefaultBinding(InputControlType::LeftTrigger);
    a.Command->AddDefaultBinding(InputControlType::Command);
    // Shares Action1 with Primary, so one press of that button shows on both actions, and the code
    // that polls decides which of them counts.
    a.Confirm->AddDefaultBinding(InputControlType::Action1);
    a.Back->AddDefaultBinding(InputControlType::Action2);
}

// Every subscription here has its counterpart in OnDisable; a new one must be added to both, or
// the hub keeps calling a disabled manager.
void ControlsManager::Subscribe() {
    GameEvents::add_ResetRequested({this, &ControlsManager::OnResetRequested});
    GameEvents::add_PauseRequested({this, &ControlsManager::DisableTouchControls});
    GameEvents::add_DialogueStarted({this, &ControlsManager::EnterDialogueInput});
    GameEvents::add_DialogueFinished({this, &ControlsManager::EnterGameplayInput});
    GameEvents::add_MessageClosed({this, &ControlsManager::UnblockInput});
    // A lambda cannot be named again for removal the way a member function can, so the returned
    // token is kept for OnDisable. The two device events work the same way.
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Add(
        [this](engine::Scene scene, engine::LoadSceneMode mode) { ApplyControlLayout(scene, mode); });
    GameEvents::add_TeleportFinished({this, &ControlsManager::UnblockInput});
    GameEvents::add_HidingChanged({this, &ControlsManager::OnHidingChanged});
    deviceDetachedToken_ = inputkit::InputManager::OnDeviceDetached().Add(
        [this](inputkit::InputDevice* d) { OnDeviceDetached(d); });
    deviceAttachedToken_ = inputkit::InputManager::OnDeviceAttached().Add(
        [this](inputkit::InputDevice* d) { OnDeviceAttached(d); });
    // The second handler for MessageClosed, next to UnblockInput. The two do not depend on each
    // other's order, since RepressRightTrigger does not look at InputBlocked.
    GameEvents::add_MessageClosed({this, &ControlsManager::RepressRightTrigger});
    GameEvents::add_BlockingMessageShown({this, &ControlsManager::BlockInputAndReset});
    GameEvents::add_LevelCompleted({this, &ControlsManager::ReleaseTriggersAndRestrict});
}

void ControlsManager::OnDisable() {
    GameEvents::remove_ResetRequested({this, &ControlsManager::OnResetRequested});
    GameEvents::remove_PauseRequested({this, &ControlsManager::DisableTouchControls});
    GameEvents::remove_DialogueStarted({this, &ControlsManager::EnterDialogueInput});
    GameEvents::remove_DialogueFinished({this, &ControlsManager::EnterGameplayInput});
    GameEvents::remove_MessageClosed({this, &ControlsManager::UnblockInput});
    engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
    GameEvents::remove_TeleportFinished({this, &ControlsManager::UnblockInput});
    GameEvents::remove_HidingChanged({this, &ControlsManager::OnHidingChanged});
    inputkit::InputManager::OnDeviceDetached().Remove(deviceDetachedToken_);
    inputkit::InputManager::OnDeviceAttached().Remove(deviceAttachedToken_);
    GameEvents::remove_MessageClosed({this, &ControlsManager::RepressRightTrigger});
    GameEvents::remove_BlockingMessageShown({this, &ControlsManager::BlockInputAndReset});
    GameEvents::remove_LevelCompleted({this, &ControlsManager::ReleaseTriggersAndRestrict});
    // Zero marks the tokens as spent once their handlers are gone.
    sceneLoadedToken_ = deviceDetachedToken_ = deviceAttachedToken_ = 0;
}

void ControlsManager::Update() {
    // While blocked the clock of the input states stands still: the first update after a block
    // passes the whole blocked interval.
    if (InputBlocked) return;
    // Real time runs on when the game's time scale is zero, so the input states still get a proper
    // interval. If the last update was at 10.0 and a block ends at 13.0, the next dt is 3.0.
    const float now = engine::Time::realtimeSinceStartup();
    const float dt = now - LastRealTime;
    LastRealTime = now;
    InputStates->Update(dt);
}

// ---- polling -----------------------------------------------------------------------------------

ActionPoll ControlsManager::PollAction(inputkit::PlayerAction* action, ActionCode code) {
    if (action->WasPressed()) {
        // The first press on a device takes over from another input type. The change is announced
        // before the press, so listeners to the press already see the new source.
        if (InputSource != kInputSourceDevices) {
            InputSource = kInputSourceDevices;
            GameEvents::RaiseInputTypeChanged(kInputSourceDevices);
        }
        GameEvents::RaiseActionPressed(code);
        return ActionPoll::Pressed;
    }
    if (action->WasReleased()) {
        GameEvents::RaiseActionReleased(code);
        return ActionPoll::Released;
    }
    // Held and Idle raise no event; a caller that cares about a held button has to act on the
    // result.
    return action->IsPressed() ? ActionPoll::Held : ActionPoll::Idle;
}

bool ControlsManager::IsMoveBeyondThreshold() const {
    // The comparison is strict: with a threshold of 0.5, a move of (0.3, 0.4) has length 0.5 and
    // is not enough.
    return Actions->Move->State() && Actions->Move->Value().magnitude() > MoveThreshold;
}

// Does for the stick what PollAction does for buttons. The early return when devices are already
// the source keeps a held stick from raising the event on every call.
void ControlsManager::UpdateInputTypeFromMove() {
    if (!IsMoveBeyondThreshold() || InputSource == kInputSourceDevices) return;
    InputSource = kInputSourceDevices;
    GameEvents::RaiseInputTypeChanged(kInputSourceDevices);
}

// ---- operations --------------------------------------------------------------------------------

void ControlsManager::SetInputBlocked(bool blocked) {
    InputBlocked = blocked;
    // The input states are not updated while blocked and so cannot renew the direction; without
    // this the last one would stand for the whole block. Unblocking leaves the direction at zero.
    if (blocked) MoveDirection = engine::Vector2::zero();
}

// Blocks input and also changes the state, so once something lifts the block the restricted state
// is the one that resumes.
void ControlsManager::EnterRestrictedInput() {
    MoveDirection = engine::Vector2::zero();
    InputBlocked = true;
    MoveDirection = engine::Vector2::zero();
    InputStates->ChangeState<RestrictedInputState>();
    // Reports a release even if the button is still down, so whatever the press started can end
    // although polling has stopped.
    GameEvents::RaiseActionReleased(ActionCode::LeftTrigger);
}

inputkit::InputDevice* ControlsManager::ActiveDevice() {
    return inputkit::InputManager::ActiveDevice();
}

void ControlsManager::RequestPause() {
    // A pause only means something where the player plays: the gameplay scenes and the interstitial.
    if (SceneIndex::IsGameplayScene() || SceneIndex::IsInterstitial()) GameEvents::RaisePauseRequested();
}

void ControlsManager::ResetMenuState() {
    // Passing false asks for a reset without a forced restart, so SelectInputState still takes a
    // running dialogue into account.
    if (SceneIndex::IsEnding() || SceneIndex::IsAfterLastLevel()) GameEvents::RaiseResetRequested(false);
}

// Maps a GameAction number to its action. Command has no number here and cannot be reached this
// way.
inputkit::PlayerAction* ControlsManager::GetAction(int gameAction) const {
    GameActions& a = *Actions;
    switch (static_cast<GameAction>(gameAction)) {
    case GameAction::Left:
        return a.Left;
    case GameAction::Right:
        return a.Right;
    case GameAction::Up:
        return a.Up;
    case GameAction::Down:
        return a.Down;
    case GameAction::Primary:
        return a.Primary;
    case GameAction::Secondary:
        return a.Secondary;
    case GameAction::LeftTrigger:
        return a.LeftTrigger;
    case GameAction::RightTrigger:
        return a.RightTrigger;
    case GameAction::Confirm:
        return a.Confirm;
    case GameAction::Back:
        return a.Back;
    }
    // Reached for a number that matches no case. GetBoundKey turns this null into an exception;
    // other callers have to check for it.
    return nullptr;
}

// Asks the kit once and then keeps the answer until SelectInputState or a detach clears it or an
// attach replaces it. While no device is active the result is null and the next call asks again.
inputkit::InputDevice* ControlsManager::Device() {
    if (device_ == nullptr) device_ = ActiveDevice();
    return device_;
}

int ControlsManager::GetBoundKey(int gameAction) const {
    inputkit::PlayerAction* action = GetAction(gameAction);
    if (action == nullptr)
        throw std::out_of_range("ControlsManager::GetBoundKey: " + std::to_string(gameAction) +
                                " is not a game action (0 to 9)");
    if (action->Bindings().empty()) return 0;
    // Only the last binding is looked at. If it is not a key binding the cast gives null and the
    // result is 0, even when an earlier binding is a key.
    const auto* keys = dynamic_cast<const inputkit::KeyBindingSource*>(action->Bindings().back().get());
    if (keys == nullptr || keys->Control().IncludeCount() == 0) return 0;
    return static_cast<int>(keys->Control().GetInclude(0));
}

std::string ControlsManager::KeyName(int keyCode) {
    // Checked before the cast below, so only numbers the kit knows become a Key.
    if (!inputkit::IsKnownKey(keyCode))
        throw std::out_of_range("ControlsManager::KeyName: the input kit has no key " +
                                std::to_string(keyCode));
    return std::string(inputkit::KeyDisplayName(static_cast<inputkit::Key>(keyCode)));
}

engine::Vector2 ControlsManager::ScreenToWorld2D(engine::Vector2 screenPoint) {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr)
        throw engine::NullReferenceException("ControlsManager::ScreenToWorld2D: no main camera");
    // Passes a depth of zero and drops the resulting z. That suits an orthographic camera looking
    // along z, where x and y do not depend on the depth.
    const engine::Vector3 world =
        camera->ScreenToWorldPoint(engine::Vector3(screenPoint.x, screenPoint.y, 0.0f));
    return engine::Vector2(world.x, world.y);
}

// ---- reactions ---------------------------------------------------------------------------------

void ControlsManager::OnResetRequested(bool restart) {
    // A reset or reload of the level lets go of the block a catch left behind: otherwise the reloaded
    // level would take no input until some message closed.
    InputBlocked = false;
    // The restart flag becomes force: a restart goes to gameplay input even if the dialogue status
    // still says that one is running.
    SelectInputState(restart);
}

// Chooses the state that fits the scene. Dialogue input needs all three: a gameplay scene or the
// interstitial, no force, and a running dialogue. Anything else gets gameplay input.
void ControlsManager::SelectInputState(bool force) {
    // Forgets the cached device, so the next call of Device asks for the one active now.
    device_ = nullptr;
    if ((SceneIndex::IsGameplayScene() || SceneIndex::IsInterstitial()) && !force &&
        DialogueStatus::DialogueRunning()) {
        InputStates->ChangeState<DialogueInputState>();
        return;
    }
    InputStates->ChangeState<GameplayInputState>();
}

void ControlsManager::EnterDialogueInput() {
    InputStates->ChangeState<DialogueInputState>();
}

void ControlsManager::EnterGameplayInput() {
    InputStates->ChangeState<GameplayInputState>();
}

// The releases go out before the state changes, so held triggers are let go first. Unlike
// EnterRestrictedInput this does not set InputBlocked, and the restricted state keeps being
// updated.
void ControlsManager::ReleaseTriggersAndRestrict() {
    GameEvents::RaiseActionReleased(ActionCode::LeftTrigger);
    GameEvents::RaiseActionReleased(ActionCode::RightTrigger);
    InputStates->ChangeState<RestrictedInputState>();
}

void ControlsManager::BlockInputAndReset() {
    // In these scenes a blocking message does not block, and a block already in place is lifted.
    if (SceneIndex::IsEnding() || SceneIndex::IsInterstitial()) {
        InputBlocked = false;
        return;
    }
    InputBlocked = true;
    MoveDirection = engine::Vector2::zero();
    // Drops what the actions have recorded so far, so a press from before the block is not carried
    // past it.
    Actions->ClearInputState();
}

// Lifts only the block, after a closed message or a finished teleport. The current input state
// stays as it is, restricted input included.
void ControlsManager::UnblockInput() {
    InputBlocked = false;
}

void ControlsManager::RepressRightTrigger() {
    // PollAction raises the event itself for a fresh press or release and stays silent for a held
    // button. Raising it here only for Held therefore gives listeners one press, not two.
    if (PollAction(Actions->RightTrigger, ActionCode::RightTrigger) == ActionPoll::Held)
        GameEvents::RaiseActionPressed(ActionCode::RightTrigger);
}

void ControlsManager::OnHidingChanged(bool hidden, HidingSpot*) {
    // Only leaving matters; entering a hiding spot schedules nothing, and which spot it was makes
    // no difference.
    if (!hidden) ScheduleDelayedCall();
}

void ControlsManager::ScheduleDelayedCall() {
    // Leaving a hiding spot brings the clean button back (HudControls' leave preset); a player who
    // kept the right trigger held through the leave should clean on at once, as after a message, so
    // the held trigger is reported again once the leave has settled.
    CancelInvoke(kAfterHidingCall);
    // With the cancel before it, at most one call is pending: a second leave 0.05 seconds after
    // the first moves the call to 0.13 seconds instead of adding another.
    Invoke(kAfterHidingCall, 0.08f);
}

void ControlsManager::OnDeviceAttached(inputkit::InputDevice* device) {
    // The newest device becomes the cached one at once, whatever was in use before.
    device_ = device;
    RequestPause();
}

void ControlsManager::OnDeviceDetached(inputkit::InputDevice* device) {
    // The kit frees a controller once it is detached: forget it rather than keep a dangling device.
    if (device_ == device) device_ = nullptr;
    // Asked for on any detach, also when the lost device was not the cached one.
    RequestPause();
}

// ---- labels -------------------------------------------------------------------------------------

std::string ControlsManager::GetActionLabel(int gameAction, bool useLocalizedMoveText) {
    // The names of the controller buttons the actions are bound to by default; the label does not
    // depend on the input type.
    constexpr int kMoveTextId = 239;
    // The four directions share one label, and Primary and Confirm share "A" because both are
    // bound to Action1.
    switch (static_cast<GameAction>(gameAction)) {
    case GameAction::Left:
    case GameAction::Right:
    case GameAction::Up:
    case GameAction::Down:
        return useLocalizedMoveText ? Localization::GetText(static_cast<UiTextKey>(kMoveTextId)) : "STICK";
    case GameAction::Primary:
    case GameAction::Confirm:
        return "A";
    case GameAction::Secondary:
        return "X";
    case GameAction::LeftTrigger:
        return "LT";
    case GameAction::RightTrigger:
        return "RT";
    case GameAction::Back:
        return "B";
    }
    // An unknown number gives an empty label, where GetBoundKey throws.
    return {};
}

} // namespace gloamwick

// The on-screen half of ControlsManager: which of the seven touch controls show, the saved layout and
// its restore once the buttons are let go, the trigger buttons' icons and the prompt sprites.
#include "game/input/ControlsManager.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "game/core/SceneIndex.h"
#include "game/input/DialogueStatus.h"
#include "kits/input/TouchButtonControl.h"
#include "kits/input/TouchManager.h"
#include "kits/input/TouchStickControl.h"

namespace gloamwick {

namespace {

const char* Bool(bool value) {
    return value ? "True" : "False";
}

// The label strings carry their own spaces and commas, so ShowStick(true, false) logs "ShowStick:
// show True, temporary False".
void LogShow(const char* operation, const char* first, bool a, const char* second, bool b) {
    engine::Debug::Log(std::string(operation) + ": " + first + Bool(a) + second + Bool(b));
}

// An empty handle is skipped, so a control that was not found is left alone. Only the component's
// enabled flag changes here; unlike ApplyButton, the game object keeps its active state.
template <class Control> void Switch(const engine::Ref<Control>& control, bool enabled) {
    if (Control* c = control.get()) c->SetEnabled(enabled);
}

// A button's hide is deferred until its action is let go; the button's object goes with it.
void ApplyButton(const engine::Ref<inputkit::TouchButtonControl>& button, bool value) {
    if (inputkit::TouchButtonControl* b = button.get()) {
        b->SetEnabled(value);
        b->gameObject()->SetActive(value);
    }
}

} // namespace

// ---- show and hide -----------------------------------------------------------------------------

void ControlsManager::ShowPrimaryButton(bool show, bool temporary) {
    LogShow("ShowPrimaryButton", "show ", show, ", temporary ", temporary);
    // The saved flag changes at once, even while the hide itself still waits for the release. With
    // temporary set it stays as it was: after ShowPrimaryButton(false, true) on a button saved as
    // shown, the next restore brings the button back.
    if (!temporary) PrimaryButtonShown = show;
    if (show) {
        ApplyButton(PrimaryButton, true);
        if (PendingPrimaryHide.isRunning()) StopCoroutine(PendingPrimaryHide);
        PendingPrimaryHide = {};
    } else if (!PendingPrimaryHide.isRunning()) {
        // One pending hide per button: a second one would outlive the show that stops the first.
        PendingPrimaryHide = StartCoroutine(SetPrimaryButtonAfterRelease(false));
    }
}

void ControlsManager::ShowSecondaryButton(bool show, bool temporary) {
    if (!temporary) SecondaryButtonShown = show;
    if (show) {
        ApplyButton(SecondaryButton, true);
        // As with the primary button: a show stops the hide that still waits for the release, or the
        // button the game has just asked for would vanish under the player's finger.
        if (PendingSecondaryHide.isRunning()) StopCoroutine(PendingSecondaryHide);
        PendingSecondaryHide = {};
    } else if (!PendingSecondaryHide.isRunning()) {
        PendingSecondaryHide = StartCoroutine(SetSecondaryButtonAfterRelease(false));
    }
}

void ControlsManager::ShowRightTriggerButton(bool show, bool temporary) {
    LogShow("ShowRightTriggerButton", "show ", show, ", temporary ", temporary);
    if (!temporary) RightTriggerButtonShown = show;
    // This takes effect immediately, even while the action is held; only the primary and secondary
    // buttons defer their hide.
    Switch(RightTriggerButton, show);
}

void ControlsManager::ShowLeftTriggerButton(bool show, bool temporary) {
    LogShow("ShowLeftTriggerButton", "show ", show, ", temporary ", temporary);
    if (!temporary) LeftTriggerButtonShown = show;
    Switch(LeftTriggerButton, show);
}

void ControlsManager::ShowFifthButton(bool show, bool temporary) {
    if (!temporary) FifthButtonShown = show;
    Switch(FifthButton, show);
}

void ControlsManager::ShowStick(bool show, bool temporary) {
    LogShow("ShowStick", "show ", show, ", temporary ", temporary);
    if (!temporary) StickShown = show;
    Switch(Stick, show);
    // The knob is recentred on a hide as well as on a show, so it does not keep a displaced
    // position while the stick is off.
    RecentreKnob();
}

void ControlsManager::SetStickState(bool show, bool forceHide) {
    LogShow("SetStickState", "show ", show, ", force hide ", forceHide);
    // A forced hide wins over show, which is then ignored. This method can only clear StickShown;
    // it takes ShowStick or ApplyDefaultVisibility to set it again.
    if (forceHide) {
        StickShown = false;
        Switch(Stick, false);
        return;
    }
    Switch(Stick, show);
    RecentreKnob();
}

void ControlsManager::SetPopupControlEnabled(bool value) {
    PopupControlShown = value;
    Switch(PopupControl, value);
}

void ControlsManager::RecentreKnob() {
    inputkit::TouchStickControl* stick = Stick.get();
    if (stick == nullptr) return;
    // The ring marks the centre when it is ready; otherwise the control's own position stands in
    // for it.
    const engine::Vector3 centre =
        stick->Ring.Ready() ? stick->Ring.Position() : stick->transform()->position();
    if (stick->Knob.Ready()) stick->Knob.SetPosition(centre);
}

// ---- icons -------------------------------------------------------------------------------------

std::shared_ptr<engine::Sprite> ControlsManager::GetPromptSprite(int index) const {
    // Out-of-range indexes still give an icon: -3 returns the primary sprite, and 2 or 7 the left
    // trigger's.
    if (index < 1) return PrimaryPromptSprite;
    if (index == 1) return RightTriggerPromptSprite;
    return LeftTriggerPromptSprite;
}

void ControlsManager::SetRightTriggerButtonSprite(bool alternate) {
    inputkit::TouchButtonControl* button = RightTriggerButton.get();
    if (button == nullptr) return;
    const auto& sprite = alternate ? RightTriggerAlternateSprite : RightTriggerPromptSprite;
    // Both states get the same sprite, so the icon does not change when the button is pressed.
    // They are set before Refresh so that it finds the new pair.
    button->Button.BusySprite = sprite;
    button->Button.IdleSprite = sprite;
    button->Button.Refresh();
}

void ControlsManager::SetLeftTriggerButtonSprite(bool alternate) {
    inputkit::TouchButtonControl* button = LeftTriggerButton.get();
    if (button == nullptr) return;
    const auto& sprite = alternate ? LeftTriggerAlternateSprite : LeftTriggerPromptSprite;
    button->Button.BusySprite = sprite;
    button->Button.IdleSprite = sprite;
    button->Button.Refresh();
}

void ControlsManager::SetPrimaryButtonIcon(std::shared_ptr<engine::Sprite> sprite) {
    inputkit::TouchButtonControl* button = PrimaryButton.get();
    if (button == nullptr) return;
    // The button is checked first, so a null sprite throws only when there is a button to put it
    // on.
    if (sprite == nullptr)
        throw engine::NullReferenceException("ControlsManager::SetPrimaryButtonIcon: no sprite");
    const engine::Vector3 size = sprite->bounds().size();
    // The button is sized from the sprite at 20 per unit of its bounds: a sprite of 2 by 1.5 gives
    // a button of 40 by 30.
    button->Button.Size = engine::Vector2(size.x * 20.0f, size.y * 20.0f);
    button->Button.IdleSprite = sprite;
    button->Button.BusySprite = sprite;
    button->Button.Refresh();
}

// ---- held queries ------------------------------------------------------------------------------

bool ControlsManager::IsPrimaryHeld() const {
    // Actions is dereferenced unchecked here and in the two queries below, so the action set must
    // exist before anything asks, including the release routines.
    return Actions->Primary->IsPressed();
}
bool ControlsManager::IsSecondaryHeld() const {
    return Actions->Secondary->IsPressed();
}
bool ControlsManager::IsRightTriggerHeld() const {
    return Actions->RightTrigger->IsPressed();
}

// ---- layout ------------------------------------------------------------------------------------

void ControlsManager::ApplyDefaultVisibility() {
    engine::Debug::Log("ControlsManager: default on-screen layout");
    const bool dialogue = DialogueStatus::DialogueRunning();
    const int continueAction = DialogueStatus::ContinueAction();
    // Only the saved flags change in this method; the controls follow when
    // RestoreControlsAfterRelease runs. PopupControlShown is left as it is.
    PrimaryButtonShown = false;
    SecondaryButtonShown = false;
    // Outside dialogue both triggers show. During dialogue a trigger shows only if it is the
    // continue action: with RightTrigger as that action, the right button shows while the left
    // button and the stick are hidden.
    RightTriggerButtonShown = continueAction == static_cast<int>(GameAction::RightTrigger) || !dialogue;
    FifthButtonShown = true;
    LeftTriggerButtonShown = continueAction == static_cast<int>(GameAction::LeftTrigger) || !dialogue;
    StickShown = !dialogue;
}

void ControlsManager::ApplyControlLayout(engine::Scene, engine::LoadSceneMode) {
    if (DialogueStatus::DialogueRunning()) {
        // The defaults always clear the primary flag, so it is carried across them to keep a
        // primary button that the running dialogue has on screen.
        const bool primary = PrimaryButtonShown;
        ApplyDefaultVisibility();
        PrimaryButtonShown = primary;
    } else {
        ApplyDefaultVisibility();
    }
    if (SceneIndex::IsGameplayScene() || SceneIndex::IsInterstitial()) {
        // This must be set before the routine starts, because the restore copies the flag to the
        // popup control.
        PopupControlShown = false;
        StartCoroutine(SetTouchControlsEnabled(true, true));
    } else {
        StartCoroutine(SetTouchControlsEnabled(false, false));
    }
}

void ControlsManager::DisableTouchControls() {
    StartCoroutine(SetTouchControlsEnabled(false, false));
}

// ---- routines ----------------------------------------------------------------------------------
// They may run on other components (the HUD, the pause panel), so each holds the controls manager by
// handle and ends quietly when it has gone.

engine::Coroutine ControlsManager::SetTouchControlsEnabled(bool enable, bool restore) {
    engine::Ref<ControlsManager> self(this);
    engine::Debug::Log(std::string("ControlsManager: on-screen controls enabled ") + Bool(enable));
    // The switch waits for the end of the frame, and the manager may be gone by then, hence the
    // check before any member is used.
    co_await engine::WaitForEndOfFrame();
    if (!self) co_return;
    inputkit::TouchManager::SetControlsEnabled(enable);
    // Switching off with restore still puts the saved layout on the controls once they are let go.
    if (enable || restore) self->StartCoroutine(self->RestoreControlsAfterRelease());
}

engine::Coroutine ControlsManager::RestoreControlsAfterRelease() {
    engine::Ref<ControlsManager> self(this);
    // Held state is tested before the first wait, so with nothing held the layout is applied
    // without delay. The left trigger, the fifth button and the stick do not hold it up.
    while (self && (self->IsPrimaryHeld() || self->IsSecondaryHeld() || self->IsRightTriggerHeld()))
        co_await engine::WaitForEndOfFrame();
    if (!self) co_return;
    Switch(PopupControl, PopupControlShown);
    // Switch sets only the component, so the routine started next is still needed to set the game
    // object's active state too. It waits again if the action has been pressed anew.
    Switch(PrimaryButton, PrimaryButtonShown);
    StartCoroutine(SetPrimaryButtonAfterRelease(PrimaryButtonShown));
    Switch(SecondaryButton, SecondaryButtonShown);
    StartCoroutine(SetSecondaryButtonAfterRelease(SecondaryButtonShown));
    Switch(RightTriggerButton, RightTriggerButtonShown);
    Switch(FifthButton, FifthButtonShown);
    Switch(LeftTriggerButton, LeftTriggerButtonShown);
    Switch(Stick, StickShown);
}

engine::Coroutine ControlsManager::SetPrimaryButtonAfterRelease(bool value) {
    engine::Ref<ControlsManager> self(this);
    while (self && self->IsPrimaryHeld())
        co_await engine::WaitForEndOfFrame();
    // The value is the one passed at the start; a change to the saved flag during the wait does
    // not alter it.
    if (self) ApplyButton(PrimaryButton, value);
}

engine::Coroutine ControlsManager::SetSecondaryButtonAfterRelease(bool value) {
    engine::Ref<ControlsManager> self(this);
    while (self && self->IsSecondaryHeld())
        co_await engine::WaitForEndOfFrame();
    if (self) ApplyButton(SecondaryButton, value);
}

engine::Coroutine ControlsManager::DisableStick() {
    engine::Ref<ControlsManager> self(this);
    engine::Debug::LogError("ControlsManager: the stick is switched off");
    // StickShown is not touched, so a later restore can switch the stick on again.
    Switch(Stick, false);
    // This yield is also what makes the function a coroutine, as nothing else in it suspends.
    co_yield nullptr;
}

} // namespace gloamwick

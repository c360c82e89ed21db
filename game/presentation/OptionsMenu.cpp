/*
 * Moves the player's choices between the controls, the pending settings and the applied ones, and
 * decides when the page may be left. The control handlers write into Pending, and RefreshControls
 * loads the controls again from the applied settings and the audio manager. Back and
 * LeaveToFirstPage both ask HasUnappliedChanges first and show the prompt instead of leaving when
 * it is true. Apply and Discard settle the pending values and then call Leave, which follows the
 * LeaveToPage1 flag set before the prompt came up. OpenPage2 switches without asking.
 */
#include "game/presentation/OptionsMenu.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Settings.h"
#include "game/localisation/Localization.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/EntryMenuPage.h"
#include "game/presentation/HudLayout.h"

#include <cmath>

namespace gloamwick {

namespace {
Settings& TheSettings() {
    return *engine::Ref<Settings>(GameManager::Settings());
}

AudioManager& Audio() {
    return *engine::Ref<AudioManager>(GameManager::AudioManager());
}

void ClearSelection() {
    if (engine::EventSystem* system = engine::EventSystem::current()) system->SetSelectedGameObject(nullptr);
}

MenuPage* FirstRegistryPage() {
    return engine::Ref<MenuPages>(MenuPages::Instance())->Page1.get();
}

// Changes only the directions whose flag is set, because a null neighbour is a meaningful value
// here: it removes the link, while a cleared flag keeps the one the control already has.
void SetUp(engine::Selectable* control, engine::Selectable* up, bool setUp, engine::Selectable* down,
           bool setDown) {
    // SetNavigation replaces the whole record, so the present one is read first and the directions
    // not named here survive.
    engine::Navigation navigation = engine::Ref<engine::Selectable>(control)->navigation();
    if (setUp) navigation.selectOnUp = up;
    if (setDown) navigation.selectOnDown = down;
    control->SetNavigation(navigation);
}
} // namespace

bool OptionsMenu::HasUnappliedChanges() {
    // A new language alone is a change too, though the stored record does not count it as one.
    const Settings& settings = TheSettings();
    // For example, with language 0 applied and 2 pending this is true even when HasChanges reports
    // nothing.
    return settings.HasChanges() || settings.Pending.Language != settings.Current.Language;
}

void OptionsMenu::Start() {
    // The array has a fixed ten slots, and empty ones are skipped.
    for (const engine::Ref<engine::GameObject>& hidden : HiddenAtStart)
        if (hidden) hidden->SetActive(false);
    // Nothing lies above the music slider. The next two calls link the effects slider and the
    // device clock toggle in both directions, so moving down and then up returns to the same
    // control.
    SetUp(MusicSlider.get(), nullptr, true, nullptr, false);
    SetUp(SfxSlider.get(), nullptr, false, DeviceClockToggle.get(), true);
    SetUp(DeviceClockToggle.get(), SfxSlider.get(), true, nullptr, false);
    // Both are set here in code, so a DefaultEntry loaded through VisitFields is replaced by the
    // music slider.
    CurrentEntry = MusicSlider.get();
    DefaultEntry = MusicSlider.get();
    RefreshControls();
}

// Runs at start and again after Apply or Discard. The volumes come from the audio manager, so the
// sliders show what is being played; the other controls show the applied settings and not the
// pending ones.
void OptionsMenu::RefreshControls() {
    const Settings& settings = TheSettings();
    SfxSlider->SetValue(Audio().SfxVolume());
    MusicSlider->SetValue(Audio().MusicVolume());
    if (LanguageSlider) {
        LanguageSlider->SetValue(static_cast<float>(settings.Current.Language));
        // The handler also copies the slider's value into Pending.Language, so a refresh leaves
        // the pending language equal to the one shown.
        OnLanguageSliderChanged(); // the name shows from the start, not from the first change
    }
    DeviceClockToggle->SetIsOn(settings.Current.UseDeviceClock);
    NoChaseSlowdownToggle->SetIsOn(settings.Current.ChaseOption);
}

void OptionsMenu::Open() {
    // Layout 1 has its own first entry. The choice is made before the base page opens and is used
    // again below for the selection.
    CurrentEntry = Hud->CurrentLayout == 1 ? EntryForLayout1 : DefaultEntry;
    MenuPage::Open();
    HighlightFirstEntry(Entries);
    // Prompt triggers left over from an earlier visit would otherwise still be waiting in the
    // Animator and could fire on this opening.
    Animator->ResetTrigger(kPromptClosedTrigger);
    Animator->ResetTrigger(kPromptTrigger);
    if (CurrentEntry)
        if (engine::EventSystem* system = engine::EventSystem::current())
            system->SetSelectedGameObject(CurrentEntry->gameObject());
}

void OptionsMenu::Close() {
    MenuPages* registry = MenuPages::Instance();
    // While Page1 is the registry's current page, only the close animation is started and the
    // actions are dropped. The entry highlights stay and the base Close is not run.
    if (registry != nullptr && registry->Current && registry->Current.get() == registry->Page1.get()) {
        Animator->ResetTrigger(kNormalTrigger);
        Animator->ResetTrigger(kCloseTrigger);
        Animator->ResetTrigger(kOpenTrigger);
        Animator->SetTrigger(kCloseTrigger);
        UnsubscribeActions();
        return;
    }
    ClearEntryHighlights(Entries);
    MenuPage::Close();
}

void OptionsMenu::ShowPrompt() {
    Hud->Show(kPromptLayout);
    // The HUD layout changes in any case, but the trigger is set only in the idle state. Set in
    // another state, it would stay pending and play the prompt later.
    if (Animator->GetCurrentAnimatorStateInfo(0).IsName(kIdleState)) Animator->SetTrigger(kPromptTrigger);
}

void OptionsMenu::Back() {
    engine::Debug::Log(gameObject()->name() + " back");
    if (HasUnappliedChanges()) {
        ShowPrompt();
        return;
    }
    // The base version is named explicitly: this class overrides OpenDefaultPage to call Back, so
    // a plain call would recurse without end.
    MenuPage::OpenDefaultPage();
    engine::Ref<gloamwick::MainMenu>(MainMenu)->OpenDefaultPage();
    Animator->ResetTrigger(kOpenTrigger);
    Animator->SetTrigger(kNormalTrigger);
}

void OptionsMenu::Highlight() {
    PointerInside = true;
    MenuPage::Highlight();
}

void OptionsMenu::Unhighlight() {
    PointerInside = false;
    MenuPage::Unhighlight();
}

// Counts a click only while the pointer is inside, and clears the flag afterwards, so a second
// click needs a new Highlight before it is handled.
void OptionsMenu::LogClick() {
    if (!PointerInside) return;
    ClearSelection();
    MenuPage::LogClick();
    PointerInside = false;
}

void OptionsMenu::OnLanguageSliderChanged() {
    // The slider holds a float, and the fraction is cut off: 2.9 gives language 2.
    const int language = static_cast<int>(std::trunc(LanguageSlider->value()));
    // Stored before the label is looked at, so the choice counts even on a page without a label.
    TheSettings().Pending.Language = language;
    if (!LanguageLabel) return;
    const Localization* localization = GameManager::Localization();
    // An empty list leaves the label as it is. With a filled list the index must be in range,
    // since at() throws for a language past its end, and also for a negative one, which becomes a
    // huge unsigned number.
    if (localization != nullptr && !localization->LanguageNameIds.empty())
        LanguageLabel->SetText(Localization::GetText(
            static_cast<UiTextKey>(localization->LanguageNameIds.at(static_cast<std::size_t>(language)))));
}

void OptionsMenu::OnSfxSliderChanged() {
    TheSettings().Pending.SfxVolume = SfxSlider->value();
    // Played at the new volume at once, while the setting itself stays pending.
    Audio().SetSfxVolume(SfxSlider->value());
}

void OptionsMenu::OnMusicSliderChanged() {
    TheSettings().Pending.MusicVolume = MusicSlider->value();
    Audio().SetMusicVolume(MusicSlider->value());
}

void OptionsMenu::OnDeviceClockChanged() {
    TheSettings().Pending.UseDeviceClock = DeviceClockToggle->isOn();
}

void OptionsMenu::SetNoChaseSlowdown(bool value) {
    TheSettings().Pending.ChaseOption = value;
}

void OptionsMenu::OnNoChaseSlowdownChanged() {
    SetNoChaseSlowdown(NoChaseSlowdownToggle->isOn());
}

void OptionsMenu::Leave() {
    if (LeaveToPage1) {
        // Cleared before switching, so that a later Leave takes the default way again.
        LeaveToPage1 = false;
        SwitchTo(FirstRegistryPage(), false);
        return;
    }
    // Reaches Back through the override, which checks for unapplied changes once more. The pending
    // values must therefore be settled before Leave is called.
    OpenDefaultPage();
}

void OptionsMenu::Discard() {
    // Reverted before the refresh and before Leave, because Back would find the old changes and
    // show the prompt again.
    TheSettings().RevertPending();
    RefreshControls();
    Animator->SetTrigger(kPromptClosedTrigger);
    Leave();
}

void OptionsMenu::Apply() {
    ClearSelection();
    TheSettings().ApplyPending(true);
    // A second Apply during the wait restarts it, so only one routine closes the prompt and
    // leaves.
    StopAllCoroutines();
    StartCoroutine(ApplyRoutine());
}

// Waits at least 0.1 s, then looks once a frame until the applied settings report ready. Only then
// are the controls reloaded and the page left, so nothing is read from settings still being
// applied.
engine::Coroutine OptionsMenu::ApplyRoutine() {
    co_await engine::WaitForSeconds(kApplyWait);
    while (!TheSettings().Current.IsReady())
        co_await engine::WaitForEndOfFrame();
    Animator->SetTrigger(kPromptClosedTrigger);
    RefreshControls();
    Leave();
    LeaveToPage1 = false;
}

void OptionsMenu::LeaveToFirstPage() {
    ClearSelection();
    if (HasUnappliedChanges()) {
        // Remembers the way out across the prompt: Apply or Discard ends in Leave, which reads the
        // flag and goes to Page1 instead of the default page.
        LeaveToPage1 = true;
        ShowPrompt();
        return;
    }
    SwitchTo(FirstRegistryPage(), false);
}

void OptionsMenu::OpenPage2() {
    SwitchTo(engine::Ref<MenuPages>(MenuPages::Instance())->Page2.get(), false);
}

void OptionsMenu::ShowHudLayout2() {
    Hud->Show(2);
}

void OptionsMenu::ShowHudLayout3() {
    Hud->Show(3);
}

// PointerInside is left out, being state that only the pointer handlers keep.
void OptionsMenu::VisitFields(engine::FieldVisitor& visitor) {
    MenuPage::VisitFields(visitor);
    visitor.Field("LanguageLabel", LanguageLabel);
    visitor.Field("LanguageSlider", LanguageSlider);
    visitor.Field("SfxSlider", SfxSlider);
    visitor.Field("MusicSlider", MusicSlider);
    visitor.Field("EntryForLayout1", EntryForLayout1);
    visitor.Field("MainMenu", MainMenu);
    visitor.Field("DeviceClockToggle", DeviceClockToggle);
    visitor.Field("NoChaseSlowdownToggle", NoChaseSlowdownToggle);
    visitor.Field("HiddenAtStart", HiddenAtStart);
    visitor.Field("Entries", Entries);
    visitor.Field("LeaveToPage1", LeaveToPage1);
    visitor.Field("DefaultEntry", DefaultEntry);
}

GLOAMWICK_CLASS(OptionsMenu, MenuPage) {
    GLOAMWICK_METHOD(Back);
    GLOAMWICK_METHOD(OnLanguageSliderChanged);
    GLOAMWICK_METHOD(OnSfxSliderChanged);
    GLOAMWICK_METHOD(OnMusicSliderChanged);
    GLOAMWICK_METHOD(OnDeviceClockChanged);
    GLOAMWICK_METHOD(OnNoChaseSlowdownChanged);
    GLOAMWICK_METHOD(Apply);
    GLOAMWICK_METHOD(Discard);
    GLOAMWICK_METHOD(LeaveToFirstPage);
    GLOAMWICK_METHOD(OpenPage2);
    GLOAMWICK_METHOD(ShowHudLayout2);
    GLOAMWICK_METHOD(ShowHudLayout3);
}

} // namespace gloamwick

/*
 * Runs full-screen menu pages and the registry that holds the current one. Opening a page fires
 * its animation, sets its HUD layout and fade, and starts a short wait before it takes input
 * events; closing fires the close animation and drops those events. Moving between pages goes
 * through SwitchTo, which needs a MenuPages object in the scene and records the target there
 * before opening it. The back action takes the same path to the page held in DefaultPage.
 */
#include "game/presentation/MenuPage.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/input/ControlsManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/HudLayout.h"
#include "game/presentation/SoundEmitter.h"
#include "kits/tween/Shortcuts.h"

namespace gloamwick {

void MenuEntry::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("Highlights", Highlights);
}

void MenuPage::SetPopupControl(bool enabled) {
    if (ControlsManager* controls = GameManager::ControlsManager()) controls->SetPopupControlEnabled(enabled);
}

void MenuPage::SubscribeActions() {
    GameEvents::add_ActionPressed({this, &MenuPage::ActionPressedHandler});
    GameEvents::add_ActionReleased({this, &MenuPage::ActionReleasedHandler});
}

void MenuPage::UnsubscribeActions() {
    // Removal builds its handlers afresh from the same object and method as the add, so the two
    // functions must name the same pairs.
    GameEvents::remove_ActionPressed({this, &MenuPage::ActionPressedHandler});
    GameEvents::remove_ActionReleased({this, &MenuPage::ActionReleasedHandler});
}

void MenuPage::RequestClose() {
    Close();
}

void MenuPage::Open() {
    SetPopupControl(true);
    // A trigger stays set until a transition uses it up, so a close left over from a quick earlier
    // change is cleared here and cannot play after this opening.
    Animator->ResetTrigger(kOpenTrigger);
    Animator->ResetTrigger(kCloseTrigger);
    Animator->SetTrigger(kOpenTrigger);
    Hud->Show(HudLayoutNumber);
    if (FadeGraphic) tweenkit::DOFade(FadeGraphic.get(), kFadeAlpha, 0.0f);
    // A second Open within the delay replaces the waiting routine, so the handlers are added once
    // for both calls: opened at 0 s and again at 0.06 s, the page subscribes at 0.16 s.
    if (opening_.isRunning()) StopCoroutine(opening_);
    opening_ = StartCoroutine(OpeningRoutine());
}

engine::Coroutine MenuPage::OpeningRoutine() {
    co_await engine::WaitForSeconds(kActionDelay);
    SubscribeActions();
}

void MenuPage::Close() {
    // Normal is cleared along with the open trigger, so that an unhighlight still pending does not
    // compete with the closing animation.
    Animator->ResetTrigger(kNormalTrigger);
    Animator->ResetTrigger(kCloseTrigger);
    Animator->ResetTrigger(kOpenTrigger);
    Animator->SetTrigger(kCloseTrigger);
    // MenuPages::Start also closes pages that never subscribed, so removing handlers that were not
    // added has to be harmless.
    UnsubscribeActions();
    if (FadeGraphic) tweenkit::DOFade(FadeGraphic.get(), 0.0f, 0.0f);
}

void MenuPage::Highlight() {
    Animator->ResetTrigger(kHighlightedTrigger);
    Animator->ResetTrigger(kNormalTrigger);
    Animator->SetTrigger(kHighlightedTrigger);
}

void MenuPage::Unhighlight() {
    // A blocking notice keeps the entry under it as it was.
    if (GameManager::Instance() != nullptr)
        if (ControlsManager* controls = GameManager::ControlsManager();
            controls && controls->IsInputBlocked())
            return;
    Animator->ResetTrigger(kHighlightedTrigger);
    Animator->ResetTrigger(kNormalTrigger);
    Animator->SetTrigger(kNormalTrigger);
}

void MenuPage::LogClick() {
    engine::Debug::Log(gameObject()->name() + " clicked");
}

void MenuPage::OnActionPressed(ActionCode action) {
    if (action == ActionCode::Back) OpenDefaultPage();
}

void MenuPage::OnActionReleased(ActionCode /*action*/) {}

void MenuPage::SwitchTo(MenuPage* page, bool returning) {
    engine::Ref<MenuPage> target(page);
    // Only a forward move writes the target's DefaultPage. Going from A to B to C sets B's way
    // back to A and C's to B; returning from C to B leaves B pointing at A, so the next back
    // reaches A instead of bouncing to C.
    if (returning)
        SetPopupControl(false);
    else
        target->DefaultPage = this;
    MenuPages* registry = MenuPages::Instance();
    // Without a registry the switch stops here, with neither page opened nor closed.
    if (registry == nullptr)
        throw engine::NullReferenceException("MenuPage.SwitchTo: no menu pages in the scene");
    // Set before Open, so that whatever the opening runs already sees the new page as current.
    registry->Current = page;
    target->Open();
    Close();
}

void MenuPage::OpenDefaultPage() {
    SwitchTo(DefaultPage.get(), true);
}

void MenuPage::PlaySoundA() {
    if (SoundA)
        if (AudioManager* audio = GameManager::AudioManager()) audio->Play(SoundA.get(), false, 0.0f);
}

void MenuPage::PlaySoundB() {
    if (SoundB)
        if (AudioManager* audio = GameManager::AudioManager()) audio->Play(SoundB.get(), false, 0.0f);
}

void MenuPage::ShowEntryHighlights(const std::vector<engine::Ref<engine::GameObject>>& entries, bool first) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        engine::Ref<MenuEntry> entry(entries[i] ? entries[i]->GetComponent<MenuEntry>() : nullptr);
        // Each mark is set either way, not just switched on: with three entries and first true,
        // entry 0 gets true and entries 1 and 2 get false; with first false all three get false.
        for (const engine::Ref<engine::GameObject>& mark : entry->Highlights)
            if (mark) mark->SetActive(first && i == 0);
    }
}

void MenuPage::HighlightFirstEntry(const std::vector<engine::Ref<engine::GameObject>>& entries) {
    ShowEntryHighlights(entries, true);
}

void MenuPage::ClearEntryHighlights(const std::vector<engine::Ref<engine::GameObject>>& entries) {
    ShowEntryHighlights(entries, false);
}

void MenuPage::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("Animator", Animator);
    visitor.Field("CurrentEntry", CurrentEntry);
    visitor.Field("SoundA", SoundA);
    visitor.Field("SoundB", SoundB);
    visitor.Field("Hud", Hud);
    visitor.Field("HudLayoutNumber", HudLayoutNumber);
    visitor.Field("FadeGraphic", FadeGraphic);
    visitor.Field("DefaultPage", DefaultPage);
}

engine::Ref<MenuPages>& MenuPages::Registered() {
    static engine::Ref<MenuPages> instance;
    return instance;
}

MenuPages* MenuPages::Instance() {
    return Registered().get();
}

void MenuPages::Awake() {
    // The first registry to wake keeps the place and a later one destroys itself. Once the
    // registered one is destroyed the reference reads as empty, so the next scene's registry can
    // take over.
    if (Registered()) {
        if (Registered().get() != this) Destroy(this);
        return;
    }
    Registered() = this;
}

void MenuPages::Start() {
    Page4->Close();
    Page5->Close();
    Page2->Close();
    Page1->Close();
    ResultsPage->Close();
    // Opened after the others are closed, because Close sets the fade graphic to 0 and would undo
    // this page's fade wherever pages share one.
    MainMenuPage->Open();
}

void MenuPages::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("Page1", Page1);
    visitor.Field("Page2", Page2);
    visitor.Field("Page3", Page3);
    visitor.Field("Page4", Page4);
    visitor.Field("Page5", Page5);
    visitor.Field("MainMenuPage", MainMenuPage);
    // Current is not visited: it is running state that SwitchTo sets.
    visitor.Field("ResultsPage", ResultsPage);
}

GLOAMWICK_CLASS(MenuEntry, engine::MonoBehaviour) {}
GLOAMWICK_CLASS(MenuPage, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(RequestClose);
    GLOAMWICK_METHOD(Open);
    GLOAMWICK_METHOD(Close);
    GLOAMWICK_METHOD(Highlight);
    GLOAMWICK_METHOD(Unhighlight);
    GLOAMWICK_METHOD(LogClick);
    GLOAMWICK_METHOD(OpenDefaultPage);
    GLOAMWICK_METHOD(PlaySoundA);
    GLOAMWICK_METHOD(PlaySoundB);
}
GLOAMWICK_CLASS(MenuPages, engine::MonoBehaviour) {}

} // namespace gloamwick

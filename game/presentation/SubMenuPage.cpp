/*
 * Handles a menu page that behaves differently depending on its opener, the front page, and a hook
 * that passes animator state changes on. A SubMenuPage compares DefaultPage with the registry's
 * second page on opening, closing and returning, and picks its path by the answer. A delayed
 * return runs from ScheduleReturn through Return to OpenDefaultPage.
 */
#include "game/presentation/SubMenuPage.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/animation/Animator.h"
#include "engine/content/Application.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/presentation/SlidePanel.h"

namespace gloamwick {

namespace {
MenuPages& Registry() {
    return *engine::Ref<MenuPages>(MenuPages::Instance());
}

void ClearSelection() {
    if (engine::EventSystem* system = engine::EventSystem::current()) system->SetSelectedGameObject(nullptr);
}
} // namespace

bool SubMenuPage::OpenedFromPage2() const {
    // DefaultPage serves as the record of the opener, so changing it while the page is open also
    // changes how the page closes.
    return DefaultPage.get() == Registry().Page2.get();
}

void SubMenuPage::Awake() {
    MenuPage::Awake();
    if (HiddenObject) HiddenObject->SetActive(false);
}

void SubMenuPage::Open() {
    MenuPage::Open();
    // Cleared on each opening; otherwise the first scheduled return would block those of all later
    // openings.
    ReturnScheduled = false;
    ClearSelection();
    // Set both ways, so the behaviour does not stay on from an earlier opening by the second page.
    if (Page2Behaviour) Page2Behaviour->SetEnabled(OpenedFromPage2());
    if (HiddenObject) HiddenObject->SetActive(false);
    HighlightFirstEntry(Entries);
}

void SubMenuPage::Close() {
    if (!OpenedFromPage2()) {
        MenuPage::Close();
        return;
    }
    // A trigger stays set until a transition uses it. Clearing both first keeps an unused open
    // request from reopening the page after the close.
    Animator->ResetTrigger(kCloseTrigger);
    Animator->ResetTrigger(kOpenTrigger);
    Animator->SetTrigger(kCloseTrigger);
    // MenuPage::Close is not run on this path, so the actions are unsubscribed here.
    UnsubscribeActions();
}

void SubMenuPage::OpenDefaultPage() {
    // The tint goes back to its colour just for openers other than the second page, and before the
    // base class leaves this one.
    if (!OpenedFromPage2() && TintGraphic) TintGraphic->SetColor(RestoreColour);
    ClearEntryHighlights(Entries);
    MenuPage::OpenDefaultPage();
}

void SubMenuPage::ScheduleReturn() {
    // Several events in one opening lead to one return, timed from the first: calls at 0 and 0.2
    // seconds return at 0.3.
    if (ReturnScheduled) return;
    ReturnScheduled = true;
    // Found by its name, so the text must match the Return method registered below.
    Invoke("Return", kReturnDelay);
}

void SubMenuPage::Return() {
    OpenDefaultPage();
}

void SubMenuPage::VisitFields(engine::FieldVisitor& visitor) {
    MenuPage::VisitFields(visitor);
    visitor.Field("Page2Behaviour", Page2Behaviour);
    visitor.Field("RestoreColour", RestoreColour);
    visitor.Field("TintGraphic", TintGraphic);
    visitor.Field("HiddenObject", HiddenObject);
    visitor.Field("Entries", Entries);
    visitor.Field("ReturnScheduled", ReturnScheduled);
}

void FrontPage::Start() {
    GameEvents::RaiseResetRequested(false);
    engine::Ref<engine::Text>(InfoLabel)->SetText(InfoLabelText());
}

void FrontPage::OpenPage3() {
    SwitchTo(Registry().Page3.get(), false);
}

void FrontPage::OpenPage2() {
    SwitchTo(Registry().Page2.get(), false);
}

void FrontPage::Quit() {
    // Done before Quit, while the game is still running.
    engine::Ref<LevelManager>(GameManager::LevelManager())->EnsureSaveDirectory();
    engine::Application::Quit();
}

void FrontPage::VisitFields(engine::FieldVisitor& visitor) {
    MenuPage::VisitFields(visitor);
    visitor.Field("InfoLabel", InfoLabel);
}

void StateHook::OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& /*stateInfo*/,
                             int /*layerIndex*/) {
    if (animator == nullptr) return;
    // An object without a target is passed over quietly, so the hook can sit on states of
    // animators that do not listen.
    if (auto* target = animator->GetComponent<IStateHookTarget>()) target->OnHookEntered(nullptr, -1);
}

void StateHook::OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo& /*stateInfo*/,
                            int /*layerIndex*/) {
    if (animator == nullptr) return;
    if (auto* target = animator->GetComponent<IStateHookTarget>()) target->OnHookExited(nullptr, -1);
}

GLOAMWICK_CLASS(SubMenuPage, MenuPage) {
    GLOAMWICK_METHOD(ScheduleReturn);
    GLOAMWICK_METHOD(Return);
}
GLOAMWICK_CLASS(FrontPage, MenuPage) {
    GLOAMWICK_METHOD(OpenPage3);
    GLOAMWICK_METHOD(OpenPage2);
    GLOAMWICK_METHOD(Quit);
}
GLOAMWICK_STATE_BEHAVIOUR(StateHook);

} // namespace gloamwick

/*
 * Runs the main menu, whose entries open the other menu pages. A page opens through SwitchTo,
 * which hands the input and the registry's Current over to it; the menu then remembers the entry
 * used in CurrentEntry and CurrentIndex and switches its entries off. Open undoes this when the
 * player comes back. The code addresses entries by fixed index, 0 to 3 from the front and the last
 * two from the end, so the order of Entries matters.
 */
#include "game/presentation/EntryMenuPage.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/animation/Animator.h"
#include "engine/content/Application.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Selectable.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/SceneIndex.h"
#include "game/core/SceneLoader.h"
#include "game/presentation/HudLayout.h"

#include <stdexcept>

namespace gloamwick {

engine::Selectable& EntryMenuPage::Entry(int index) const {
    // A bad index fails with the page's name and the index in the message instead of reading
    // outside the list.
    if (index < 0 || static_cast<std::size_t>(index) >= Entries.size())
        throw std::out_of_range(gameObject()->name() + ": no entry " + std::to_string(index));
    return *Entries[static_cast<std::size_t>(index)];
}

void EntryMenuPage::SetEntriesInteractable(bool value) {
    for (const engine::Ref<engine::Selectable>& entry : Entries)
        entry->SetInteractable(value);
}

void EntryMenuPage::SetEntryInteractable(int index, bool value) {
    Entry(index).SetInteractable(value);
}

void EntryMenuPage::VisitFields(engine::FieldVisitor& visitor) {
    MenuPage::VisitFields(visitor);
    visitor.Field("Entries", Entries);
    visitor.Field("CurrentIndex", CurrentIndex);
}

engine::Ref<MainMenu>& MainMenu::Registered() {
    // Created on first use. Holding a Ref rather than a plain pointer lets Instance give null once
    // the menu has been destroyed.
    static engine::Ref<MainMenu> instance;
    return instance;
}

MainMenu* MainMenu::Instance() {
    return Registered().get();
}

engine::Animator& MainMenu::EntryAnimator(int index) const {
    engine::Ref<engine::Animator> animator(Entry(index).GetComponent<engine::Animator>());
    return *animator;
}

void MainMenu::Start() {
    Registered() = this;
    // The last entry is hidden and the one before it becomes the bottom of the list. With 6
    // entries, entry 4 loses its way down and entry 5 is switched off. Fewer than two entries make
    // Entry throw.
    const int count = static_cast<int>(Entries.size());
    engine::Selectable& beforeLast = Entry(count - 2);
    // The navigation is changed on a local copy, so it has to be set back to take effect.
    engine::Navigation navigation = beforeLast.navigation();
    navigation.selectOnDown = nullptr;
    beforeLast.SetNavigation(navigation);
    Entry(count - 1).gameObject()->SetActive(false);
    SceneLoader* loader = GameManager::SceneLoader();
    // Back from the end of the story (the ending, or the interstitial past the last level), the
    // menu goes on to its front page with the extras entry current.
    if (loader != nullptr &&
        (loader->PreviousScene == SceneIndex::InterstitialIndex() ||
         loader->PreviousScene == SceneIndex::AfterLastLevelIndex()) &&
        loader->PendingLevel == kAfterLastLevel)
        StartCoroutine(WaitThenContinue());
}

engine::Coroutine MainMenu::WaitThenContinue() {
    co_await engine::WaitForSeconds(0.3f);
    ContinueAfterInterstitial();
}

// Does in one go what choosing entry 3 and opening Page1 amounts to: entry 0 leaves, entry 3 gets
// its select triggers, and entry 3 is remembered so that Open can select it later.
void MainMenu::ContinueAfterInterstitial() {
    SetEntriesInteractable(false);
    EntryAnimator(0).SetTrigger(kLeaveTrigger);
    engine::Animator& third = EntryAnimator(3);
    // A trigger stays set until a transition uses it, so a leftover one is cleared before the pair
    // is set in order.
    third.ResetTrigger(kSelectBTrigger);
    third.SetTrigger(kSelectATrigger);
    third.SetTrigger(kSelectBTrigger);
    SwitchTo(engine::Ref<MenuPages>(MenuPages::Instance())->Page1.get(), false);
    CurrentEntry = &Entry(3);
    CurrentIndex = 3;
    RefreshEntryTriggers(false);
}

void MainMenu::Open() {
    // A close trigger still pending could shut the menu again right after it opens.
    Animator->ResetTrigger(kCloseTrigger);
    Animator->SetTrigger(kOpenTrigger);
    SubscribeActions();
    Hud->Show(HudLayoutNumber);
    RefreshEntryTriggers(true);
    SetEntriesInteractable(true);
    // Back from a page, the entry that opened it has the selection again, so the controller and
    // Return go on from there.
    if (CurrentEntry)
        if (engine::EventSystem* system = engine::EventSystem::current())
            system->SetSelectedGameObject(CurrentEntry->gameObject());
}

void MainMenu::OnActionPressed(ActionCode action) {
    if (action != ActionCode::Back) return;
    MenuPages* registry = MenuPages::Instance();
    // Back counts only while the registry names this menu as the current page.
    if (registry != nullptr && registry->Current.get() == this) OpenDefaultPage();
}

void MainMenu::SwitchTo(MenuPage* page, bool returning) {
    engine::Ref<MenuPage> target(page);
    // A page opened from here gets this menu as its default page; when returning, the target's own
    // default page is left as it is.
    if (!returning) target->DefaultPage = this;
    // This menu stops listening before the other page opens, so the two do not both react to the
    // same press.
    UnsubscribeActions();
    target->Open();
    engine::Ref<MenuPages>(MenuPages::Instance())->Current = page;
}

void MainMenu::OpenRegistryPage(MenuPage* page, int index) {
    SwitchTo(page, false);
    // Remembered so that Open can give this entry the selection again when the player returns.
    CurrentEntry = &Entry(index);
    SetEntriesInteractable(false);
    CurrentIndex = index;
    RefreshEntryTriggers(false);
}

void MainMenu::OpenPage2(int index) {
    OpenRegistryPage(engine::Ref<MenuPages>(MenuPages::Instance())->Page2.get(), index);
}
void MainMenu::OpenPage3(int index) {
    OpenRegistryPage(engine::Ref<MenuPages>(MenuPages::Instance())->Page3.get(), index);
}
void MainMenu::OpenPage4(int index) {
    OpenRegistryPage(engine::Ref<MenuPages>(MenuPages::Instance())->Page4.get(), index);
}
void MainMenu::OpenPage5(int index) {
    OpenRegistryPage(engine::Ref<MenuPages>(MenuPages::Instance())->Page5.get(), index);
}

// Moves from entry 2 to entry k, which is 0 or 1 for the callers here. Only entry 2 is switched
// off, whereas SelectEntry2 switches off all of them.
void MainMenu::SelectFirstEntries(int k) {
    SetEntryInteractable(2, false);
    EntryAnimator(2).SetTrigger(kLeaveTrigger);
    engine::Animator& chosen = EntryAnimator(k);
    chosen.SetTrigger(kSelectATrigger);
    chosen.SetTrigger(kSelectBTrigger);
    CurrentEntry = &Entry(k);
    CurrentIndex = k;
    RefreshEntryTriggers(false);
}

// The entry left behind is always 2 on this path, so the argument is not needed.
void MainMenu::SelectEntry0(int /*from*/) {
    SelectFirstEntries(0);
}
void MainMenu::SelectEntry1(int /*from*/) {
    SelectFirstEntries(1);
}

void MainMenu::SelectEntry2(int from) {
    SetEntriesInteractable(false);
    // Entry 2 can be reached from more than one entry, so the caller says which one is to leave.
    EntryAnimator(from).SetTrigger(kLeaveTrigger);
    engine::Animator& second = EntryAnimator(2);
    second.SetTrigger(kSelectATrigger);
    second.SetTrigger(kSelectBTrigger);
    CurrentEntry = &Entry(2);
    CurrentIndex = 2;
    RefreshEntryTriggers(false);
}

void MainMenu::ReplayOpen() {
    Animator->ResetTrigger(kCloseTrigger);
    Animator->SetTrigger(kOpenTrigger);
}

// Turns the entries' Deselect listeners on while the menu is open and off once an entry is chosen,
// so that losing the selection to another page does not set them off.
void MainMenu::RefreshEntryTriggers(bool enabled) {
    // The hidden last entry is left out: with 6 entries this covers 0 to 4. Writing i + 1 keeps an
    // empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < Entries.size(); ++i) {
        auto* trigger = Entries[i]->GetComponent<engine::EventTrigger>();
        if (trigger == nullptr) continue;
        // Taken by reference, so the change reaches the trigger's own entry. Only the first
        // persistent listener, index 0, is switched.
        for (engine::EventTrigger::Entry& entry : trigger->triggers())
            if (entry.eventID == engine::EventTrigger::EventTriggerType::Deselect &&
                entry.callback.GetPersistentEventCount() > 0)
                entry.callback.SetPersistentListenerState(
                    0, enabled ? engine::UnityEventCallState::RuntimeOnly : engine::UnityEventCallState::Off);
    }
}

void MainMenu::PlayFirstLevel() {
    // Entries and input are shut off first, so a second press cannot start the load twice.
    SetEntriesInteractable(false);
    UnsubscribeActions();
    // The mode is set before the load is requested, so the first level starts in story mode.
    engine::Ref<GameManager>(GameManager::Instance())->SetMode(GameMode::Story);
    engine::Ref<SceneLoader>(GameManager::SceneLoader())->LoadScene(1, true, false, 0.0f, 0.0f);
}

void MainMenu::Quit() {
    engine::Application::Quit();
}

GLOAMWICK_CLASS(EntryMenuPage, MenuPage) {}
GLOAMWICK_CLASS(MainMenu, EntryMenuPage) {
    GLOAMWICK_METHOD(ReplayOpen);
    GLOAMWICK_METHOD(Quit);
    GLOAMWICK_METHOD(PlayFirstLevel);
    GLOAMWICK_METHOD(OpenPage2Entry1);
    GLOAMWICK_METHOD(OpenPage3Entry0);
    GLOAMWICK_METHOD(OpenPage4Entry3);
}

} // namespace gloamwick

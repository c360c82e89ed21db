/*
 * Carries a notice from request to confirmation. ShowNotice translates the key and passes it to
 * Add, which instantiates the prefab and sets the popup up. The popup then waits until Hide sends
 * its Animator to the closing state, where NoticeCloseBehaviour calls Confirm. Confirm runs the
 * callback, has Remove take the popup off Open, and frees the input if none is left. A failed save
 * is also remembered in saveNoticeOpen_, which outlives the popup, so the notice can be raised
 * again after a scene load.
 */
#include "game/presentation/PendingNotices.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/content/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/input/ControlsManager.h"
#include "game/localisation/Localization.h"

#include <algorithm>

namespace gloamwick {

void PendingNotices::Start() {
    // The handler holds a Ref and tests it before use, so a scene load that comes after this
    // component is gone does nothing.
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Add(
        [self = engine::Ref<PendingNotices>(this)](engine::Scene, engine::LoadSceneMode) {
            if (PendingNotices* notices = self.get()) notices->OnSceneLoaded();
        });
    // A save at the very start (before this) may have failed already: its notice may be gone with
    // the scene it was made in.
    if (saveNoticeOpen_) StartCoroutine(ShowSaveNoticeAgain());
}

void PendingNotices::OnEnable() {
    GameEvents::add_SaveFailed({this, &PendingNotices::OnSaveFailed});
}

void PendingNotices::OnDisable() {
    GameEvents::remove_SaveFailed({this, &PendingNotices::OnSaveFailed});
}

// Token 0 means nothing was registered, as when Start never ran.
void PendingNotices::OnDestroy() {
    if (sceneLoadedToken_ != 0) engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

// Forgets the open popups without running their callbacks. saveNoticeOpen_ therefore stays true
// for an unconfirmed save notice, and that is what brings it back.
void PendingNotices::OnSceneLoaded() {
    showing_ = false;
    Open.clear();
    if (saveNoticeOpen_) StartCoroutine(ShowSaveNoticeAgain());
}

engine::Coroutine PendingNotices::ShowSaveNoticeAgain() {
    // Once the new scene has set up its own selection, which the popup gives back when confirmed.
    co_await engine::WaitForSecondsRealtime(kSaveNoticeAgainDelay);
    // Tested again because the player may have confirmed during the wait. If the notice is still
    // open, Add finds its text and makes no second popup.
    if (saveNoticeOpen_) OnSaveFailed();
}

void PendingNotices::OnSaveFailed() {
    // Set before the notice is asked for, and cleared by its confirmation callback. A second
    // failure while the notice is open adds no popup, and the first one's callback still clears
    // the flag.
    saveNoticeOpen_ = true;
    ShowNotice(UiTextKey::SaveFailed, [self = engine::Ref<PendingNotices>(this)] {
        if (PendingNotices* notices = self.get()) notices->saveNoticeOpen_ = false;
    });
}

void PendingNotices::Add(const std::string& text, std::function<void()> callback) {
    // Refs to destroyed popups test false. They go first, so the search below dereferences live
    // popups only.
    std::erase_if(Open, [](const engine::Ref<NoticePopup>& p) { return !p; });
    for (auto it = Open.rbegin(); it != Open.rend(); ++it)
        if ((*it)->Message && (*it)->Message->text() == text) return;
    engine::Ref<engine::GameObject> made(engine::Object::Instantiate(NoticePrefab.get()));
    engine::Ref<NoticePopup> popup(made->GetComponentInChildren<NoticePopup>(true));
    // A notice that could not be made is not counted as showing: nothing would ever close it.
    popup->Setup(text, std::move(callback));
    Open.push_back(popup);
    showing_ = true;
}

void PendingNotices::Remove(NoticePopup* popup) {
    std::erase_if(Open, [popup](const engine::Ref<NoticePopup>& p) { return !p || p.get() == popup; });
    if (Open.empty()) showing_ = false;
}

// The key is translated here, so Add recognises duplicates by the translated text, not by the key.
void PendingNotices::ShowNotice(UiTextKey text, std::function<void()> onConfirmed) {
    Add(Localization::GetText(text), std::move(onConfirmed));
}

void PendingNotices::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("NoticePrefab", NoticePrefab);
}

// Sets each parameter as a bool, so the controller should hold only bools: true opens the popup,
// false closes it.
void NoticePopup::SetAllParameters(bool value) {
    engine::Ref<engine::Animator> animator(Animator);
    for (const engine::AnimatorControllerParameter& parameter : animator->parameters())
        animator->SetBool(parameter.name, value);
}

void NoticePopup::Setup(const std::string& text, std::function<void()> callback) {
    engine::Ref<ControlsManager>(GameManager::ControlsManager())->SetInputBlocked(true);
    Message->SetText(text);
    Callback = std::move(callback);
    SetAllParameters(true);
}

void NoticePopup::Start() {
    engine::EventSystem* system = engine::EventSystem::current();
    // PreviousSelection then stays empty, and Confirm skips giving the selection back.
    if (system == nullptr) return;
    PreviousSelection = system->currentSelectedGameObject();
    // Clearing first makes the next call a real change of selection, even if the button was
    // already selected.
    system->SetSelectedGameObject(nullptr);
    system->SetSelectedGameObject(ConfirmButton.get());
}

void NoticePopup::Hide() {
    SetAllParameters(false);
}

void NoticePopup::Confirm() {
    // A popup confirms once: a second confirm (its closing state entered again) does nothing.
    if (confirmed_) return;
    // Set before the callback runs, so a confirm coming from inside it is stopped as well.
    confirmed_ = true;
    if (PreviousSelection)
        if (engine::EventSystem* system = engine::EventSystem::current()) {
            system->SetSelectedGameObject(nullptr);
            system->SetSelectedGameObject(PreviousSelection.get());
        }
    // Runs while this popup is still in Open. If the callback opens another notice, Remove finds
    // the list not empty and the input stays blocked.
    if (Callback) Callback();
    PendingNotices* notices = GameManager::PendingNotices();
    if (notices != nullptr) notices->Remove(this);
    // The input stays blocked while another notice is still open.
    if (notices == nullptr || !notices->IsShowing())
        engine::Ref<ControlsManager>(GameManager::ControlsManager())->SetInputBlocked(false);
    Destroy(transform()->root()->gameObject());
}

void NoticePopup::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("Message", Message);
    visitor.Field("ConfirmButton", ConfirmButton);
    visitor.Field("Animator", Animator);
}

void NoticeCloseBehaviour::OnStateEnter(engine::Animator* animator,
                                        const engine::AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
    if (animator == nullptr) return;
    // The lookup is on the Animator's own object, so the popup component must sit there for the
    // closing state to confirm it.
    if (auto* popup = animator->GetComponent<NoticePopup>()) popup->Confirm();
}

GLOAMWICK_CLASS(PendingNotices, engine::MonoBehaviour, INoticePresenter) {}
GLOAMWICK_CLASS(NoticePopup, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(Hide);
    GLOAMWICK_METHOD(Confirm);
}
GLOAMWICK_STATE_BEHAVIOUR(NoticeCloseBehaviour);

} // namespace gloamwick

/*
 * Scrubs an Animator clip to show one page at a time and turns a confirmed page into a level load.
 * InitPages must run first, as it reads the clip's length and events, from which EventTime and
 * PageTime place the pages. A slider change reaches OnPageChanged, which tweens NormalizedTime;
 * each tween step poses the Animator, and the completion step shows the locked overlay and clears
 * MovingDirection. Open and Close bracket the time in which input counts, with actions accepted
 * only after a delay. The remaining helpers lead to the results screen and to other registry
 * pages.
 */
#include "game/presentation/PagePopup.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/LevelManager.h"
#include "game/core/ProgressRecord.h"
#include "game/core/SceneIndex.h"
#include "game/core/SceneLoader.h"
#include "game/core/Scheduler.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/input/ControlsManager.h"
#include "game/localisation/Localization.h"
#include "game/localisation/LocalizedText.h"
#include "game/platform/PlatformServices.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/EntryMenuPage.h"
#include "game/presentation/HudLayout.h"
#include "game/presentation/PendingNotices.h"
#include "game/presentation/ResultsScreen.h"
#include "game/presentation/SoundEmitter.h"
#include "kits/tween/DOTween.h"
#include "kits/tween/Shortcuts.h"

#include <cmath>
#include <stdexcept>

namespace gloamwick {

void PageEntryRecord::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("Title", Title);
    visitor.Field("Backdrop", Backdrop);
    visitor.Field("Lines", Lines);
    visitor.Field("FirstLabel", FirstLabel);
    visitor.Field("SecondLabel", SecondLabel);
    visitor.Field("ResultsPosition", ResultsPosition);
    visitor.Field("Badge", Badge);
}

namespace {

// Without a notices object nothing counts as showing, so input is not held back.
bool NoticeShowing() {
    PendingNotices* notices = GameManager::PendingNotices();
    return notices != nullptr && notices->IsShowing();
}

float StickX() {
    ControlsManager* controls = GameManager::ControlsManager();
    return controls != nullptr ? controls->MoveDirection.x : 0.0f;
}

// Keeps one object for each group, in the same order; an empty group gives an empty reference and
// does not shift the later ones.
std::vector<engine::Ref<engine::GameObject>>
ObjectsOf(const std::vector<engine::Ref<engine::CanvasGroup>>& groups) {
    std::vector<engine::Ref<engine::GameObject>> objects;
    objects.reserve(groups.size());
    for (const engine::Ref<engine::CanvasGroup>& group : groups)
        objects.emplace_back(group ? group->gameObject() : nullptr);
    return objects;
}

} // namespace

// Defined here and not in the header, because noiseEntity_ is a unique_ptr to a type the header
// only declares, and destroying it needs the complete type.
PagePopup::PagePopup() = default;
PagePopup::~PagePopup() = default;

void PagePopup::InitPages() {
    // Page records alone decide the mode. IsPageLocked then asks about levels instead of item
    // flags.
    LevelMode = !PageRecords.empty();
    PageSlider = GetComponentInChildren<engine::Slider>(true);
    const auto& clips =
        engine::Ref<engine::Animator>(Animator)->runtimeAnimatorController()->animationClips();
    // Throws when the controller has no clips.
    const engine::AnimationClip& first = *clips.at(0);
    ClipLength = first.length();
    PageEvents = first.events();
    pagesState_ = first.name();
    // The field starts at 1, which would read as a move under way and block paging and choosing
    // until a move had completed.
    MovingDirection = 0.0f;
    // Needs ClipLength, PageEvents and pagesState_ from the lines above. A clip without events
    // makes PageTime(0) throw.
    PlayAt(PageTime(0));
    NormalizedTime = PageTime(0);
    engine::Slider& slider = *engine::Ref<engine::Slider>(PageSlider);
    slider.SetRange(slider.minValue(), 0.0f);
    CurrentPage = 0.0f;
    LastPageChangeTime = engine::Time::time();
    // Set without notifying, so that setting up does not start a page move.
    slider.SetValueWithoutNotify(CurrentPage);
}

void PagePopup::SetSliderQuietly(float value) {
    engine::Ref<engine::Slider>(PageSlider)->SetValueWithoutNotify(value);
}

const std::string& PagePopup::PagesState() const {
    return pagesState_;
}

void PagePopup::PlayAt(float normalizedTime) {
    Animator->Play(pagesState_, 0, normalizedTime);
}

// Jumps without a tween and does not touch the slider; SetSliderQuietly is there for bringing the
// slider into line.
void PagePopup::ShowPage(int page) {
    NormalizedTime = PageTime(page);
    CurrentPage = static_cast<float>(page);
    PlayAt(NormalizedTime);
}

float PagePopup::EventTime(int i) const {
    // The negative test comes first, since the cast would turn -1 into a huge index. The message
    // names the object, so a clip with too few page events can be traced.
    if (i < 0 || static_cast<std::size_t>(i) >= PageEvents.size())
        throw std::out_of_range(gameObject()->name() + ": no page " + std::to_string(i));
    return PageEvents[static_cast<std::size_t>(i)].time;
}

float PagePopup::PageTime(int i) const {
    // Turns seconds into the 0 to 1 time that Play takes: an event at 1.5 s in a 6 s clip gives
    // 0.25.
    return EventTime(i) / ClipLength;
}

void PagePopup::Update() {
    // A closed popup leaves the stick and Escape to the page that is open.
    if (!IsOpen) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        OpenDefaultPage();
        return;
    }
    // The arrow keys page as the stick does, for a player on the keyboard.
    if (MovingDirection == 0.0f && engine::Input::GetKeyDown(engine::KeyCode::RightArrow)) {
        StepSliderDown();
        return;
    }
    if (MovingDirection == 0.0f && engine::Input::GetKeyDown(engine::KeyCode::LeftArrow)) {
        StepSliderUp();
        return;
    }
    const float x = StickX();
    // A stick held over does not page again until the running move has completed and set
    // MovingDirection back to 0.
    if (x == 0.0f || MovingDirection != 0.0f) return;
    if (x > 0.0f)
        StepSliderDown();
    else
        StepSliderUp();
}

void PagePopup::OnDestroy() {
    // The tween's callbacks hold a bare pointer to this popup and would run on a destroyed object
    // if the tween went on.
    if (PageTween) PageTween.Kill(false);
}

void PagePopup::StepSliderDown() {
    engine::Slider& slider = *engine::Ref<engine::Slider>(PageSlider);
    slider.SetValue(slider.value() - 1.0f);
}

void PagePopup::StepSliderUp() {
    engine::Slider& slider = *engine::Ref<engine::Slider>(PageSlider);
    slider.SetValue(slider.value() + 1.0f);
}

// Starts a move from the present NormalizedTime, even in the middle of another move, so the
// picture does not jump.
void PagePopup::OnPageChanged() {
    if (NoticeShowing()) return;
    // Keeps the stick's direction for the length of the move. While it is not 0, Update ignores
    // the stick and the arrow keys, and OnActionPressed ignores confirm and both triggers.
    MovingDirection = StickX();
    CurrentPage = engine::Ref<engine::Slider>(PageSlider)->value();
    // A running tween means that the move before has already faded the overlay out, since the
    // overlay comes back only when a move completes. So only a move from rest needs the fade.
    if (PageTween)
        PageTween.Kill(false);
    else
        tweenkit::DOFade(LockedOverlay.get(), 0.0f, kFadeTime);
    const int page = static_cast<int>(CurrentPage);
    // The distance in clip seconds is the duration, so the clip plays at its own pace. From 0.5 s
    // to an event at 1.5 s takes 1 s, or 0.2 s when the last change was less than 0.4 s ago.
    float duration = std::fabs(EventTime(page) - NormalizedTime * ClipLength);
    if (engine::Time::time() - LastPageChangeTime < kQuickChange) duration /= 5.0f;
    // The completion callback empties PageTween, which is how the next change knows that it starts
    // from rest.
    PageTween = tweenkit::DOTween::To([this] { return NormalizedTime; },
                                      [this](float t) { NormalizedTime = t; }, PageTime(page), duration)
                    .OnUpdate([this] { OnPageTweenUpdate(); })
                    .OnComplete([this] { OnPageTweenComplete(); });
    LastPageChangeTime = engine::Time::time();
}

void PagePopup::OnPageTweenUpdate() {
    PlayAt(NormalizedTime);
}

ProgressRecord& PagePopup::Progress() {
    return *engine::Ref<LevelManager>(GameManager::LevelManager())->Progress;
}

bool PagePopup::IsPageLocked(int page) const {
    const ProgressRecord& progress = Progress();
    // In level mode the pages are the levels after the story.
    if (LevelMode) return !progress.IsLevelUnlocked(SceneIndex::LevelCount + page);
    return !progress.GetFlag(page);
}

void PagePopup::FadeLockedOverlay(bool locked) {
    tweenkit::DOFade(LockedOverlay.get(), locked ? 1.0f : 0.0f, kFadeTime);
}

void PagePopup::OnPageTweenComplete() {
    if (IsPageLocked(static_cast<int>(CurrentPage))) FadeLockedOverlay(true);
    // Emptied so that the next change fades the overlay out instead of trying to stop a finished
    // tween.
    PageTween = {};
    PlayAt(NormalizedTime);
    MovingDirection = 0.0f;
}

void PagePopup::Open() {
    // A choice made on an earlier visit left this set, and OnActionPressed ignores everything
    // while it is.
    Choosing = false;
    IsOpen = true;
    // Both triggers are cleared first, so that a close request not yet used up cannot shut the
    // popup again.
    Animator->ResetTrigger(kOpenTrigger);
    Animator->ResetTrigger(kCloseTrigger);
    Animator->SetTrigger(kOpenTrigger);
    // Captured in place of a bare pointer, so the delayed call can test whether the popup still
    // exists.
    engine::Ref<PagePopup> self(this);
    // Subscribed once, and only if the popup is still open when the wait ends.
    Scheduler::CallLater(
        [self] {
            if (!self || !self->IsOpen) return;
            // Closing and reopening within the delay leaves two calls waiting, and both can find
            // the popup open. Unsubscribing first keeps it at one subscription, so a press is not
            // handled twice.
            self->UnsubscribeActions();
            self->SubscribeActions();
            self->takingActions_ = true;
        },
        kActionDelay);
    CurrentEntry->SetInteractable(true);
    // The keyboard's Return reaches the page through its entry.
    if (engine::EventSystem* system = engine::EventSystem::current())
        system->SetSelectedGameObject(CurrentEntry->gameObject());
    SetPopupControl(true);
    Hud->Show(HudLayoutNumber);
    HighlightFirstEntry(ObjectsOf(EntryGroups));
    // Only the first group is faded in. At least one group is required, as at(0) throws on an
    // empty list.
    tweenkit::DOFade(EntryGroups.at(0).get(), 1.0f, kFadeTime);
    for (std::size_t i = 1; i < EntryGroups.size(); ++i)
        tweenkit::DOFade(EntryGroups[i].get(), 0.0f, kFadeTime);
    if (FadeGraphic) tweenkit::DOFade(FadeGraphic.get(), kFadeAlpha, 0.0f);
}

void PagePopup::Close() {
    // Cleared first: it stops Update, and it makes a delayed subscription from Open give up when
    // its wait ends.
    IsOpen = false;
    takingActions_ = false;
    Animator->ResetTrigger(kNormalTrigger);
    Animator->ResetTrigger(kCloseTrigger);
    Animator->SetTrigger(kCloseTrigger);
    UnsubscribeActions();
    CurrentEntry->SetInteractable(false);
    // Switching on to the results screen keeps the page's entries on screen behind it.
    MenuPages* registry = MenuPages::Instance();
    // Goes on to fade the entries only when the main menu is the current page; for other pages, or
    // with no registry, they stay.
    if (registry == nullptr || registry->Current.get() != registry->MainMenuPage.get()) return;
    for (const engine::Ref<engine::CanvasGroup>& group : EntryGroups)
        tweenkit::DOFade(group.get(), 0.0f, kFadeTime);
    ClearEntryHighlights(ObjectsOf(EntryGroups));
    if (FadeGraphic) tweenkit::DOFade(FadeGraphic.get(), 0.0f, 0.0f);
}

void PagePopup::Highlight() {
    tweenkit::DOColor(HighlightGraphic.get(), HighlightColour, kFadeTime);
}

void PagePopup::Unhighlight() {
    if (GameManager::Instance() != nullptr && NoticeShowing()) return;
    tweenkit::DOColor(HighlightGraphic.get(), HighlightColour, kFadeTime);
}

// Confirm and the triggers wait for MovingDirection to be 0, but Back works during a move too.
// Once a choice is made, nothing here is accepted, Back included.
void PagePopup::OnActionPressed(ActionCode action) {
    if (Choosing || NoticeShowing()) return;
    const bool still = MovingDirection == 0.0f;
    switch (action) {
    case ActionCode::Confirm:
        if (still) Choose();
        break;
    case ActionCode::LeftTrigger:
        if (still) LeftTriggerAction();
        break;
    case ActionCode::RightTrigger:
        if (still) RightTriggerAction();
        break;
    case ActionCode::Back:
        OpenDefaultPage();
        break;
    default:
        break;
    }
}

void PagePopup::Back() {
    engine::Debug::Log(gameObject()->name() + " back to the main menu");
    // Undoes the SetPopupControl(true) made in Open.
    SetPopupControl(false);
    SwitchTo(engine::Ref<MenuPages>(MenuPages::Instance())->MainMenuPage.get(), false);
}

void PagePopup::RaiseChoiceNoise() {
    // Held in a member because the event receives a bare pointer; a local entity would be gone as
    // soon as this method returned. The next choice replaces it.
    noiseEntity_ = std::make_unique<GameEntity>();
    GameEvents::RaiseNoiseMade(this, NoiseInfo{kNoiseRadius, noiseEntity_.get()});
}

void PagePopup::StartChosenLevel() {
    if (ChooseSound)
        if (AudioManager* audio = GameManager::AudioManager()) audio->Play(ChooseSound.get(), true, 0.0f);
    RaiseChoiceNoise();
    if (engine::EventSystem* system = engine::EventSystem::current()) system->SetSelectedGameObject(nullptr);
    engine::Ref<GameManager>(GameManager::Instance())->SetMode(GameMode::Story);
    // Called by name, so LoadLevel must stay registered at the end of the file under this
    // spelling.
    Invoke("LoadLevel", kLoadDelay);
}

void PagePopup::Choose() {
    // Set before anything else, so that a second confirm during the half second before loading is
    // ignored.
    Choosing = true;
    SetPopupControl(false);
    StartChosenLevel();
}

void PagePopup::LoadLevel() {
    GameEvents::RaiseResetRequested(false);
    // Pages count from 0 and the scenes loaded here from 1: page 0 loads scene 1, page 3 loads
    // scene 4.
    engine::Ref<SceneLoader>(GameManager::SceneLoader())
        ->LoadScene(static_cast<int>(CurrentPage) + 1, true, true, 0.0f, 0.1f);
}

// Fills in the results screen before switching to it, since the screen uses the level and record
// when it opens. A results page of another type, or a record index out of range, throws before the
// switch.
void PagePopup::OpenResultsFor(int buildIndex, int recordIndex) {
    if (!RequireSignIn()) return;
    MenuPages& registry = *engine::Ref<MenuPages>(MenuPages::Instance());
    auto& results = dynamic_cast<ResultsScreen&>(*engine::Ref<MenuPage>(registry.ResultsPage));
    results.Level = buildIndex;
    results.Record = PageRecords.at(static_cast<std::size_t>(recordIndex));
    SwitchTo(&results, false);
}

void PagePopup::SwitchToPage5From(int from) {
    MenuPages& registry = *engine::Ref<MenuPages>(MenuPages::Instance());
    SwitchTo(registry.Page5.get(), false);
    // Comes after the switch and goes to the main menu's object, although Page5 is then the page
    // switched to.
    dynamic_cast<MainMenu&>(*engine::Ref<MenuPage>(registry.MainMenuPage)).SelectEntry2(from);
}

void PagePopup::SwitchToPage1Now() {
    if (engine::EventSystem* system = engine::EventSystem::current()) system->SetSelectedGameObject(nullptr);
    SwitchTo(engine::Ref<MenuPages>(MenuPages::Instance())->Page1.get(), false);
}

void PagePopup::BackClosingResults() {
    engine::Debug::Log(gameObject()->name() + " back");
    // Named explicitly so that a subclass can call this method from its own Back without
    // recursing.
    PagePopup::Back();
    engine::Ref<MenuPage>(engine::Ref<MenuPages>(MenuPages::Instance())->ResultsPage)->Close();
}

bool PagePopup::RequireSignIn() {
    // Refused before the sign-in test, so that no second notice is queued behind the one showing.
    if (NoticeShowing()) return false;
    PlatformServices& services = *engine::Ref<PlatformServices>(GameManager::PlatformServices());
    (void)services.IsReady();
    if (services.IsSignedIn()) return true;
    // Without a notices object the request is still refused, only without a message.
    if (PendingNotices* notices = GameManager::PendingNotices())
        notices->Add(Localization::GetText(static_cast<UiTextKey>(230)), nullptr);
    return false;
}

void PagePopup::VisitFields(engine::FieldVisitor& visitor) {
    MenuPage::VisitFields(visitor);
    visitor.Field("ChooseSound", ChooseSound);
    visitor.Field("EntryGroups", EntryGroups);
    visitor.Field("PageRecords", PageRecords);
    visitor.Field("LockedOverlay", LockedOverlay);
    visitor.Field("HighlightGraphic", HighlightGraphic);
    visitor.Field("HighlightColour", HighlightColour);
}

void PagePopupStateHook::OnStateEnter(engine::Animator* animator,
                                      const engine::AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
    // Does nothing when the Animator's object carries no PagePopup, so the hook may sit on a
    // shared controller.
    if (animator == nullptr) return;
    if (auto* popup = animator->GetComponent<PagePopup>()) popup->OnStateHook(Value);
}

void PagePopupStateHook::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("Value", Value);
}

GLOAMWICK_CLASS(PageEntryRecord, engine::MonoBehaviour) {}
// Registers methods that are reached by name; LoadLevel, for one, is called that way through
// Invoke.
GLOAMWICK_CLASS(PagePopup, MenuPage) {
    GLOAMWICK_METHOD(StepSliderDown);
    GLOAMWICK_METHOD(StepSliderUp);
    GLOAMWICK_METHOD(OnPageChanged);
    GLOAMWICK_METHOD(Choose);
    GLOAMWICK_METHOD(Back);
    GLOAMWICK_METHOD(LoadLevel);
    GLOAMWICK_METHOD(Confirm);
    GLOAMWICK_METHOD(PageReached);
}
GLOAMWICK_STATE_BEHAVIOUR(PagePopupStateHook);

} // namespace gloamwick

#pragma once
#include "engine/animation/AnimationEvent.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/presentation/MenuPage.h"
#include "kits/tween/Tween.h"

#include <memory>
#include <vector>

namespace engine {
class CanvasGroup;
class Image;
class Slider;
class Text;
} // namespace engine

namespace gloamwick {

class GameEntity;
class LocalizedText;
class ProgressRecord;

// What a paged popup shows of one page (a level): the widgets the results screen writes when it
// opens for that level, and the badge shown once the level has been played through.
class PageEntryRecord : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Graphic> Backdrop;
    std::vector<engine::Ref<engine::Graphic>> Lines;
    engine::Ref<LocalizedText> FirstLabel;
    engine::Ref<LocalizedText> SecondLabel;
    // Where the result lines move to when a leaderboard arrives.
    engine::Vector3 ResultsPosition;
    engine::Ref<engine::Image> Badge;

    void VisitFields(engine::FieldVisitor& visitor) override;
};

// A menu page that shows one item of a series at a time. The pages are the events of the first
// clip of its Animator's controller: page i sits at event i's time, and the page slider's value is
// the current page. A change of the slider scrubs the Animator from where it is to the new page's
// time, so the clip moves the items across the screen; at the end of a move a locked page gets its
// overlay. Confirm chooses the page: story mode, and the page's level loads half a second later.
class PagePopup : public MenuPage {
  public:
    // Game time from opening to taking actions.
    static constexpr float kActionDelay = 0.3f;
    static constexpr float kFadeTime = 0.2f;
    // A page change this soon after the last one moves five times as fast.
    static constexpr float kQuickChange = 0.4f;
    static constexpr float kLoadDelay = 0.5f;
    static constexpr float kNoiseRadius = 20.0f;

    engine::Ref<SoundEmitter> ChooseSound;
    std::vector<engine::Ref<engine::CanvasGroup>> EntryGroups;
    std::vector<engine::Ref<PageEntryRecord>> PageRecords;
    engine::Ref<engine::CanvasGroup> LockedOverlay;
    engine::Ref<engine::Graphic> HighlightGraphic;
    engine::Color HighlightColour = engine::Color::white();
    float CurrentPage = 1.0f;
    std::vector<engine::AnimationEvent> PageEvents;
    float ClipLength = 0.0f;
    tweenkit::Tween PageTween;
    engine::Ref<engine::Slider> PageSlider;
    float NormalizedTime = 0.0f;
    bool Choosing = false;
    float MovingDirection = 1.0f;
    float LastPageChangeTime = 0.0f;
    bool LevelMode = false;
    // Between Open and Close: only an open popup answers the stick and Escape.
    bool IsOpen = false;

    PagePopup();
    ~PagePopup() override;

    void Start() override { InitPages(); }
    void Update() override;
    void OnDestroy() override;

    virtual void InitPages();
    float PageTime(int i) const;
    float EventTime(int i) const;
    void StepSliderDown();
    void StepSliderUp();
    void OnPageChanged();
    void OnPageTweenUpdate();
    void OnPageTweenComplete();

    void Open() override;
    void Close() override;
    void Highlight() override;
    void Unhighlight() override;
    void OnActionPressed(ActionCode action) override;
    void OpenDefaultPage() override { Back(); }
    virtual void Back();
    virtual void Choose();
    virtual void LeftTriggerAction() {}
    virtual void RightTriggerAction() {}
    void LoadLevel();
    // A click or Return on the page's own entry: the confirm action with its checks, so that the
    // controller's confirm, which also submits the entry, chooses once.
    // Like the hub's confirm, it counts only once the page takes actions, 0.3 s after it opened.
    void Confirm() {
        if (takingActions_) OnActionPressed(ActionCode::Confirm);
    }
    // The page markers of the first clip call it; nothing more is needed of them.
    void PageReached() {}
    // What a state hook hands over; the popup has no use for it.
    void OnStateHook(int value) { (void)value; }

    // Whether a level page may open its results: not while a notice shows, and only for a player
    // signed in to the platform service (otherwise the sign-in notice comes up).
    static bool RequireSignIn();

    void VisitFields(engine::FieldVisitor& visitor) override;

  protected:
    // The name of the first clip, which is also its state's name on layer 0.
    const std::string& PagesState() const;
    // Puts the Animator at page `page` at once: the time, the current page and the pose.
    void ShowPage(int page);
    void PlayAt(float normalizedTime);
    // Whether page `page` gets the locked overlay: in level mode the level after the story levels
    // with that number, otherwise the item flag of that number.
    virtual bool IsPageLocked(int page) const;
    void FadeLockedOverlay(bool locked);
    // Sound, noise, no selection, story mode and the level load half a second later.
    void StartChosenLevel();
    // The noise every choice makes, from an entity that only carries it.
    void RaiseChoiceNoise();
    // What the two level pages share: the results screen for a level (after the sign-in check),
    // the registry's fifth and first pages, and back to the main menu closing the results screen.
    void OpenResultsFor(int buildIndex, int recordIndex);
    void SwitchToPage5From(int from);
    void SwitchToPage1Now();
    void BackClosingResults();
    // The slider's value set without a page move.
    void SetSliderQuietly(float value);
    static ProgressRecord& Progress();

  private:
    std::string pagesState_;
    bool takingActions_ = false;
    std::unique_ptr<GameEntity> noiseEntity_;
};

// On a popup's Animator state: hands its number to the popup on the Animator's object.
class PagePopupStateHook : public engine::StateMachineBehaviour {
  public:
    int Value = 0;
    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

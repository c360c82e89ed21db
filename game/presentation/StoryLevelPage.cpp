/*
 * Sets up the pages of the story levels and dresses the popup as it gains and loses the highlight.
 * InitPages sizes the slider from the player's progress, picks a starting page from the scene just
 * left, and then shows it. Highlight and Unhighlight move the canvas forward and back, while the
 * actions for results and other pages hand their numbers on to PagePopup. Page n stands for level
 * n and for scene n + 1, which explains the shifts by one.
 */
#include "game/presentation/StoryLevelPage.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/LevelProgress.h"
#include "game/core/ProgressRecord.h"
#include "game/core/SceneIndex.h"
#include "game/core/SceneLoader.h"
#include "game/presentation/PendingNotices.h"
#include "kits/tween/Shortcuts.h"

namespace gloamwick {

namespace {
void ShowBadge(const PageEntryRecord& record, const LevelProgress& level) {
    // Set both ways, so a badge left visible in the content is hidden for a level without the full
    // mark.
    if (record.Badge) record.Badge->gameObject()->SetActive(level.CleanMark == LevelProgress::FullCleanMark);
}
} // namespace

void StoryLevelPage::InitPages() {
    PagePopup::InitPages();
    for (const engine::Ref<engine::CanvasGroup>& group : PageGroups)
        group->SetAlpha(0.0f);
    const ProgressRecord& progress = Progress();
    engine::Slider& slider = *engine::Ref<engine::Slider>(PageSlider);
    // Stops at the first locked level: with 1 to 3 open and 4 locked, the slider ends at 3 even if
    // 5 is open. Page 0 needs no unlocking. A level in the run without a page record makes at()
    // throw.
    for (int n = 1; n < SceneIndex::LevelCount && progress.IsLevelUnlocked(n); ++n) {
        ShowBadge(*engine::Ref<PageEntryRecord>(PageRecords.at(static_cast<std::size_t>(n))),
                  progress.Levels[static_cast<std::size_t>(n)]);
        slider.SetRange(slider.minValue(), static_cast<float>(n));
    }
    // The furthest open page is the starting point unless the scene checks below choose another.
    SetSliderQuietly(slider.maxValue());
    // Back from a story level (the last one too), or from the interstitial on the way to one: that
    // level's page.
    if (const SceneLoader* loader = GameManager::SceneLoader()) {
        const int previous = loader->PreviousScene;
        // Scene 3 is level 2, so it returns to page 2.
        if (previous >= 1 && previous <= SceneIndex::LevelCount)
            SetSliderQuietly(static_cast<float>(previous - 1));
        if (previous == SceneIndex::InterstitialIndex() && loader->PendingLevel <= SceneIndex::LevelCount)
            SetSliderQuietly(static_cast<float>(loader->PendingLevel - 1));
    }
    // Read back from the slider, so the page shown is the one the slider holds after all the
    // changes above.
    ShowPage(static_cast<int>(slider.value()));
    // The count is tested first because a slider without wired listeners has no entry 0 to set.
    if (slider.onValueChanged().GetPersistentEventCount() > 0)
        slider.onValueChanged().SetPersistentListenerState(0, engine::UnityEventCallState::RuntimeOnly);
}

bool StoryLevelPage::IsPageLocked(int page) const {
    return !Progress().IsLevelUnlocked(page);
}

void StoryLevelPage::Highlight() {
    PagePopup::Highlight();
    engine::Ref<engine::Canvas>(SortingCanvas)->SetSortingOrder(1);
}

void StoryLevelPage::Unhighlight() {
    // While a notice is showing, the whole method is skipped, so the page keeps its highlight,
    // front position and colour. The manager is tested before it is asked for the notices.
    if (GameManager::Instance() != nullptr)
        if (PendingNotices* notices = GameManager::PendingNotices(); notices && notices->IsShowing()) return;
    PagePopup::Unhighlight();
    engine::Ref<engine::Canvas>(SortingCanvas)->SetSortingOrder(-1);
    tweenkit::DOColor(HighlightGraphic.get(), IdleColour, kFadeTime);
}

void StoryLevelPage::Close() {
    PagePopup::Close();
    MenuPages* registry = MenuPages::Instance();
    // The colour fades to the highlight just when the main menu is the current page after closing.
    if (registry != nullptr && registry->Current.get() == registry->MainMenuPage.get())
        tweenkit::DOColor(HighlightGraphic.get(), HighlightColour, kFadeTime);
}

void StoryLevelPage::Back() {
    BackClosingResults();
}

void StoryLevelPage::OpenLevelResults() {
    const int page = static_cast<int>(CurrentPage);
    // Hands over the scene number and the page: page 2 asks for results with 3 and 2.
    OpenResultsFor(page + 1, page);
}

void StoryLevelPage::SwitchToPage5() {
    SwitchToPage5From(0);
}

void StoryLevelPage::SwitchToPage1() {
    SwitchToPage1Now();
}

void StoryLevelPage::VisitFields(engine::FieldVisitor& visitor) {
    PagePopup::VisitFields(visitor);
    visitor.Field("PageGroups", PageGroups);
    visitor.Field("SortingCanvas", SortingCanvas);
    visitor.Field("IdleColour", IdleColour);
}

GLOAMWICK_CLASS(StoryLevelPage, PagePopup) {
    GLOAMWICK_METHOD(OpenLevelResults);
    GLOAMWICK_METHOD(SwitchToPage5);
    GLOAMWICK_METHOD(SwitchToPage1);
    GLOAMWICK_METHOD(RunLeftTriggerAction);
}

} // namespace gloamwick

/*
 * Slides a panel in when a level is completed and tries to report the result. If the report goes
 * through, the panel settles at once whether the next button stays; if not, it queues a notice
 * whose callback, TryContinue, either goes on to the next scene or slides the panel in again. Next
 * and Back end in a scene load, and both raise the reset request before it.
 */
#include "game/presentation/LevelEndPanel.h"
#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/core/ColorPalette.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/GameModeBehaviour.h"
#include "game/core/LevelManager.h"
#include "game/core/ProgressRecord.h"
#include "game/core/SceneIndex.h"
#include "game/core/SceneLoader.h"
#include "game/localisation/Localization.h"
#include "game/platform/PlatformServices.h"
#include "game/presentation/MessagePanel.h"
#include "game/presentation/PendingNotices.h"

namespace gloamwick {

namespace {

constexpr int kStoryMode = 0;
// The notice that the result was not reported: the player is not signed in.
constexpr int kNotSignedInText = 230;

// A missing level manager or progress record counts as locked.
bool NextLevelUnlocked(int level) {
    const LevelManager* levels = GameManager::LevelManager();
    return levels != nullptr && levels->Progress != nullptr && levels->Progress->IsLevelUnlocked(level);
}

// The record entry whose opening lets the level end go on: the next level's. In story mode the last
// level goes on to the story's ending, which asks only that the last level itself is open.
int WayOnEntry(int mode) {
    const int level = SceneIndex::Current();
    // Entries count from 0, so level 5 asks for entry 5, which is level 6. With a LevelCount of
    // 20, level 20 in story mode asks for entry 19, its own.
    return mode == kStoryMode && level == SceneIndex::LevelCount ? level - 1 : level;
}

void Select(engine::GameObject* target) {
    if (engine::EventSystem* system = engine::EventSystem::current()) system->SetSelectedGameObject(target);
}

} // namespace

void LevelEndPanel::Start() {
    HideImmediate();
    GameEvents::add_LevelCompleted({this, &LevelEndPanel::Show});
    subscribed_ = true;
}

void LevelEndPanel::OnDestroy() {
    // A panel destroyed before its Start never subscribed and has nothing to remove.
    if (subscribed_) GameEvents::remove_LevelCompleted({this, &LevelEndPanel::Show});
    subscribed_ = false;
}

void LevelEndPanel::Show() {
    SlideIn();
    if (Banner)
        if (ColorPalette* palette = GameManager::ColorPalette()) Banner->SetSprite(palette->LevelEndSprite);
    GameManager& game = *GameManager::Instance();
    // Without a current mode the reported time is 0.
    const int time = game.CurrentMode ? game.CurrentMode->GetTimeMs() : 0;
    reported_ =
        engine::Ref<PlatformServices>(GameManager::PlatformServices())->ReportIfSignedIn(game.Mode, time);
    if (reported_) {
        if (!(SceneIndex::HasNextLevel() && NextLevelUnlocked(WayOnEntry(game.Mode)))) {
            if (NextButton) NextButton->SetActive(false);
            // The selection may sit on the button just switched off, so it moves to the fallback.
            ClearSelection();
            Select(FallbackSelection.get());
            if (LowerButton) {
                // The navigation is a local copy: the cut upward link takes effect only once it is
                // set back on the button.
                engine::Navigation navigation = LowerButton->navigation();
                navigation.selectOnUp = nullptr;
                LowerButton->SetNavigation(navigation);
            }
        }
        if (game.Mode != kStoryMode) {
            if (ResultText) ResultText->Clear();
        } else if (StoryHidden) {
            StoryHidden->SetActive(false);
        }
        return;
    }
    ClearSelection();
    if (StoryHidden) StoryHidden->SetActive(false);
    // The notice's callback can run after the panel is gone; the reference then gives null and
    // nothing happens.
    engine::Ref<LevelEndPanel> self(this);
    engine::Ref<PendingNotices>(GameManager::PendingNotices())
        ->Add(Localization::GetText(static_cast<UiTextKey>(kNotSignedInText)), [self] {
            if (LevelEndPanel* panel = self.get()) panel->TryContinue();
        });
}

// Outside story mode the panel just slides in and leaves the choice to the player. In story mode
// an interstitial goes on without asking the record, while a level goes on only if its entry is
// unlocked.
void LevelEndPanel::TryContinue() {
    if (GameManager::Instance()->Mode != kStoryMode) {
        SlideIn();
        return;
    }
    if (SceneIndex::IsInterstitial()) {
        GoToNext(false);
        return;
    }
    if (NextLevelUnlocked(WayOnEntry(kStoryMode)))
        GoToNext(false);
    else
        SlideIn();
}

void LevelEndPanel::GoToNext(bool reportProgress) {
    Select(nullptr);
    GameEvents::RaiseResetRequested(false);
    SceneLoader& loader = *GameManager::SceneLoader();
    // Returns before the report below, so progress is reported only when there is a level to go on
    // to.
    if (!SceneIndex::HasNextLevel()) {
        loader.LoadScene(SceneIndex::EndingIndex(), false, true, 0.0f, 0.1f);
        return;
    }
    // Next asks for this report; TryContinue goes on without it.
    if (reportProgress)
        engine::Ref<PlatformServices>(GameManager::PlatformServices())
            ->ReportByTable(GameManager::Instance()->Mode, SceneIndex::Current() + 1);
    loader.LoadNext();
}

void LevelEndPanel::Leave() {
    // Unlike GoToNext, this saves through the level manager itself before it loads a scene.
    GameManager::LevelManager()->Save();
    // As on the way to the next level: the completed level stopped the game's clock and restricted
    // the controls; the menus and the next level run on the clock with the controls free again.
    GameEvents::RaiseResetRequested(false);
    Select(nullptr);
    GameManager::SceneLoader()->LoadScene(SceneIndex::EndingIndex(), false, true, 0.0f, 0.1f);
}

void LevelEndPanel::Next() {
    GoToNext(true);
}

void LevelEndPanel::Back() {
    Leave();
}

void LevelEndPanel::VisitFields(engine::FieldVisitor& visitor) {
    SlidePanel::VisitFields(visitor);
    visitor.Field("NextButton", NextButton);
    visitor.Field("LowerButton", LowerButton);
    visitor.Field("FallbackSelection", FallbackSelection);
    visitor.Field("ResultText", ResultText);
    visitor.Field("StoryHidden", StoryHidden);
    visitor.Field("Banner", Banner);
}

GLOAMWICK_CLASS(LevelEndPanel, SlidePanel) {
    GLOAMWICK_METHOD(Next);
    GLOAMWICK_METHOD(Back);
    GLOAMWICK_METHOD(TryContinue);
}

} // namespace gloamwick

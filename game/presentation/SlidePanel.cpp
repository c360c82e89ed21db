/*
 * Moves in-game panels on and off the screen with tweens and ties them to the game's pause, reset
 * and level-completed events. The base class owns the slide, the single current tween and the
 * restart and leave actions, while the derived panels decide which event starts a slide and what
 * follows it. Awake must record the shown position before a derived Start parks the panel. For the
 * pause panel, resuming is a chain: slide out, switch the panel off, wait briefly, then raise the
 * reset request.
 */
#include "game/presentation/SlidePanel.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ColorPalette.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SceneIndex.h"
#include "game/core/SceneLoader.h"
#include "game/input/ControlsManager.h"
#include "game/localisation/Localization.h"
#include "game/presentation/HudControls.h"
#include "game/presentation/HudLayout.h"
#include "game/presentation/LevelInfoPanel.h"
#include "kits/tween/Shortcuts.h"

#include <string>

namespace gloamwick {

namespace {
// The game modes whose leave button completes the level instead of leaving it.
bool LeavingCompletes(int mode) {
    return mode == 13 || mode == 14 || mode == 16;
}

// The coroutine is started on the controls manager, not on the panel, so the panel does not have
// to host it while it slides away.
void StartTouchControls(bool enable) {
    engine::Ref<ControlsManager> controls(GameManager::ControlsManager());
    controls->StartCoroutine(controls->SetTouchControlsEnabled(enable, false));
}
} // namespace

void SlidePanel::ClearSelection() {
    if (engine::EventSystem* system = engine::EventSystem::current()) system->SetSelectedGameObject(nullptr);
}

std::string InfoLabelText() {
    return Localization::GetText(UiTextKey::InfoPrefix) + " " +
           engine::Ref<GameManager>(GameManager::Instance())->InfoText;
}

void SlidePanel::Awake() {
    // Read before HideImmediate can move the rect; taken later it would be 500, and SlideIn would
    // end at the parked position.
    ShownX = SlideRect->anchoredPosition().x;
    if (InfoLabel) InfoLabel->SetText(InfoLabelText());
    Hud->Show(kHudLayout);
}

void SlidePanel::HideImmediate() {
    const engine::Vector2 at = SlideRect->anchoredPosition();
    SlideRect->SetAnchoredPosition(engine::Vector2(kParkedX, at.y));
    Panel->SetActive(false);
}

void SlidePanel::SlideIn() {
    Panel->SetActive(true);
    // A slide-out still running would pull x the other way, and its completion would switch off
    // the panel that is coming back.
    if (CurrentTween) CurrentTween.Kill(false);
    CurrentTween = tweenkit::DOAnchorPosX(SlideRect.get(), ShownX, SlideDuration);
    CurrentTween.SetUpdate(true);
    IsOut = false;
    Hud->Show(kHudLayout);
}

void SlidePanel::SlideOut() {
    if (CurrentTween) CurrentTween.Kill(false);
    // The callback holds a Ref instead of a bare pointer, so a panel destroyed during the slide is
    // skipped. The call is virtual, which lets PausePanel add its delayed reset.
    engine::Ref<SlidePanel> self(this);
    CurrentTween = tweenkit::DOAnchorPosX(SlideRect.get(), kOutX, SlideDuration);
    CurrentTween.SetUpdate(true).OnComplete([self] {
        if (SlidePanel* panel = self.get()) panel->OnSlideOutComplete();
    });
    // Set when the slide starts, not when it ends, so a pause request during the slide-out can
    // already bring the panel back.
    IsOut = true;
}

void SlidePanel::OnSlideOutComplete() {
    Panel->SetActive(false);
}

void SlidePanel::RestartLevel() {
    engine::Debug::Log("SlidePanel: restarting the level");
    ClearSelection();
    // With true, PausePanel's handler ignores the event, so the panel does not slide out while the
    // scene reloads.
    GameEvents::RaiseResetRequested(true);
    engine::Ref<SceneLoader>(GameManager::SceneLoader())->ReloadScene(true, true);
}

void SlidePanel::LeaveLevel() {
    engine::Ref<GameManager> game(GameManager::Instance());
    // These modes end here without the save, resume and scene load below. The raised event also
    // reaches LastLevelPanel, which slides in if no level follows.
    if (LeavingCompletes(game->Mode)) {
        engine::Ref<LevelManager>(GameManager::LevelManager())->CompleteLevel();
        GameEvents::RaiseLevelCompleted();
        return;
    }
    engine::Ref<ControlsManager>(GameManager::ControlsManager())->DisableTouchControls();
    engine::Ref<LevelManager>(GameManager::LevelManager())->Save();
    // The pause stopped the game's clock; the menus and the next level run on it again.
    game->Resume();
    ClearSelection();
    engine::Ref<SceneLoader>(GameManager::SceneLoader())
        ->LoadScene(SceneIndex::EndingIndex(), false, true, 0.0f, 0.1f);
}

// ShownX, IsOut and CurrentTween are not visited, as Awake and the slides set them at run time.
void SlidePanel::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("Panel", Panel);
    visitor.Field("SlideRect", SlideRect);
    visitor.Field("FirstSelected", FirstSelected);
    visitor.Field("InfoLabel", InfoLabel);
    visitor.Field("SlideDuration", SlideDuration);
    visitor.Field("Hud", Hud);
}

void PausePanel::Start() {
    // IsOut stays true in both branches, so the first pause request slides the panel in even if it
    // is already switched on.
    if (GameManager::IsPaused)
        Panel->SetActive(true);
    else
        HideImmediate();
    GameEvents::add_PauseRequested({this, &PausePanel::OnPauseRequested});
    GameEvents::add_ResetRequested({this, &PausePanel::OnResetRequested});
    subscribed_ = true;
}

void PausePanel::OnDestroy() {
    // A panel destroyed before its Start ran has no handlers to remove.
    if (!subscribed_) return;
    GameEvents::remove_PauseRequested({this, &PausePanel::OnPauseRequested});
    GameEvents::remove_ResetRequested({this, &PausePanel::OnResetRequested});
    subscribed_ = false;
}

void PausePanel::OnPauseRequested() {
    if (IsOut) SlideIn();
}

void PausePanel::OnResetRequested(bool restart) {
    // ResumeAfterDelay raises this same event with false once the panel is out. IsOut is true by
    // then, so the check keeps one slide-out from starting another in an endless round.
    if (!restart && !IsOut) SlideOut();
}

void PausePanel::HideImmediate() {
    if (HudControls* hud = GameManager::HudControls()) hud->HideActionButtons();
    SlidePanel::HideImmediate();
}

void PausePanel::SlideIn() {
    SlidePanel::SlideIn();
    const bool inLevel = !SceneIndex::IsInterstitial();
    if (LevelOnlyA) LevelOnlyA->SetActive(inLevel);
    if (LevelOnlyB) LevelOnlyB->SetActive(inLevel);
    if (CapturedImage)
        if (ColorPalette* palette = GameManager::ColorPalette())
            CapturedImage->SetSprite(palette->CapturedSprite);
    // A level without deliveries and objectives to count, or a scene without a level's progress
    // (the interstitial), has no information block.
    LevelInfoPanel& info = *engine::Ref<LevelInfoPanel>(LevelInfo);
    if (info.HasData())
        info.Refresh();
    else
        info.gameObject()->SetActive(false);
    // Resume restores the buttons saved here, while Restart discards them.
    if (HudControls* hud = GameManager::HudControls()) hud->SaveActionButtons();
    StartTouchControls(false);
}

void PausePanel::OnSlideOutComplete() {
    SlidePanel::OnSlideOutComplete();
    StartCoroutine(ResumeAfterDelay());
}

engine::Coroutine PausePanel::ResumeAfterDelay() {
    // Real time is needed because the game's clock is still stopped; a wait on scaled time would
    // not end.
    co_await engine::WaitForSecondsRealtime(kResumeDelay);
    GameEvents::RaiseResetRequested(false);
}

// Does not restart the clock itself: that is left to the reset request raised after the slide has
// finished.
void PausePanel::Resume() {
    SlideOut();
    StartTouchControls(true);
    if (HudControls* hud = GameManager::HudControls()) hud->RestoreActionButtons();
}

void PausePanel::Restart() {
    if (HudControls* hud = GameManager::HudControls()) hud->ClearSavedAndHide();
    RestartLevel();
}

void PausePanel::LogCameraSize(bool value) {
    engine::Camera* camera = SizeCamera.get();
    if (camera == nullptr) return;
    // An exact comparison, so a size of 10.9 already counts as zoomed in.
    if (camera->orthographicSize() == 11.0f) {
        engine::Debug::Log("PausePanel: the camera shows the whole level");
        return;
    }
    engine::Debug::Log("PausePanel: the camera is zoomed in");
    engine::Debug::Log(std::string("PausePanel: zoom ") + (value ? "on" : "off"));
}

void PausePanel::VisitFields(engine::FieldVisitor& visitor) {
    SlidePanel::VisitFields(visitor);
    visitor.Field("LevelInfo", LevelInfo);
    visitor.Field("LevelOnlyA", LevelOnlyA);
    visitor.Field("LevelOnlyB", LevelOnlyB);
    visitor.Field("CapturedImage", CapturedImage);
    visitor.Field("SizeCamera", SizeCamera);
}

void DualSlidePanel::SlideOut() {
    SlidePanel::SlideOut();
    // Shares the base slide's duration and unscaled time, so both pieces leave together even after
    // Freeze has stopped the clock.
    tweenkit::DOAnchorPosX(SecondRect.get(), kSecondOutX, SlideDuration).SetUpdate(true);
}

void DualSlidePanel::Freeze() {
    engine::Time::SetTimeScale(0.0f);
    // Without a first control the selection is cleared, so nothing outside the panel keeps the
    // focus.
    if (engine::EventSystem* system = engine::EventSystem::current())
        system->SetSelectedGameObject(FirstSelected ? FirstSelected->gameObject() : nullptr);
}

void DualSlidePanel::VisitFields(engine::FieldVisitor& visitor) {
    SlidePanel::VisitFields(visitor);
    visitor.Field("SecondRect", SecondRect);
}

void LastLevelPanel::Start() {
    HideImmediate();
    GameEvents::add_LevelCompleted({this, &LastLevelPanel::OnLevelCompleted});
    subscribed_ = true;
}

void LastLevelPanel::OnDestroy() {
    if (subscribed_) GameEvents::remove_LevelCompleted({this, &LastLevelPanel::OnLevelCompleted});
    subscribed_ = false;
}

void LastLevelPanel::OnLevelCompleted() {
    // The event comes for other levels too; only one with no successor brings this panel in.
    if (!SceneIndex::HasNextLevel()) SlideIn();
}

GLOAMWICK_CLASS(SlidePanel, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(RestartLevel);
    GLOAMWICK_METHOD(LeaveLevel);
    GLOAMWICK_METHOD(SlideIn);
    GLOAMWICK_METHOD(SlideOut);
}
GLOAMWICK_CLASS(PausePanel, SlidePanel) {
    GLOAMWICK_METHOD(Resume);
    GLOAMWICK_METHOD(Restart);
}
GLOAMWICK_CLASS(DualSlidePanel, SlidePanel) {
    GLOAMWICK_METHOD(Freeze);
}
GLOAMWICK_CLASS(LastLevelPanel, SlidePanel) {}

} // namespace gloamwick

/*
 * Subscribes to the level's events at the start and turns them into changes of the panels'
 * animator parameters, which all go through SetPanel. Progress events refresh the figures of
 * LevelInfo before its panel is shown, and a camera view hides the info and goal panels until it
 * closes. A change that isn't forced depends on LevelInfo having data, so without it only forced
 * changes get through. The flag listening_ covers all the subscriptions together: Start sets it,
 * and StopListening drops them in one go, whether the guard's event or the destruction asks first.
 */
#include "game/presentation/LevelHudController.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/ILevelResult.h"
#include "game/core/PersistentService.h"
#include "game/core/SceneIndex.h"
#include "game/gameplay/level/LevelProgressTracker.h"
#include "game/presentation/LevelInfoPanel.h"

#include <cstdio>

namespace gloamwick {

GLOAMWICK_CLASS(LevelHudController, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(TogglePause);
    GLOAMWICK_METHOD(StopListening);
}

void LevelHudController::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("TimerLabel", TimerLabel);
    v.Field("TimerPanel", TimerPanel);
    v.Field("InfoPanel", InfoPanel);
    v.Field("GoalPanel", GoalPanel);
    v.Field("EndPanel", EndPanel);
    v.Field("ItemPanel", ItemPanel);
    v.Field("ItemLabel", ItemLabel);
    v.Field("LevelInfo", LevelInfo);
}

namespace {
// Without a game manager the level counts as story, so the timer panel stays hidden and Update
// leaves the label alone.
bool InStory() {
    const GameManager* manager = GameManager::Instance();
    return manager == nullptr || manager->Mode == 0;
}
} // namespace

void LevelHudController::Log(const char* what) const {
    engine::Debug::Log(gameObject()->name() + what);
}

void LevelHudController::Start() {
    GameEvents::add_ActionPressed({this, &LevelHudController::OnActionPressed});
    GameEvents::add_GoalReached({this, &LevelHudController::OnGoalReached});
    GameEvents::add_GuardReachedPlayer({this, &LevelHudController::OnGuardReachedPlayer});
    GameEvents::add_CameraTransitionIn({this, &LevelHudController::OnCameraTransitionIn});
    GameEvents::add_CameraTransitionOut({this, &LevelHudController::OnCameraTransitionOut});
    GameEvents::add_ItemCollected({this, &LevelHudController::OnItemCollected});
    GameEvents::add_ObjectDelivered({this, &LevelHudController::OnObjectDelivered});
    GameEvents::add_PixelsWiped({this, &LevelHudController::OnPixelsWiped});
    GameEvents::add_LevelCompleted({this, &LevelHudController::OnLevelCompleted});
    listening_ = true;
    // Looked up once here and not among the visited fields; a level without a tracker leaves it
    // empty, which OnCameraTransitionOut checks for.
    Tracker = engine::Object::FindObjectOfType<LevelProgressTracker>();
    if (TimerPanel) TimerPanel->SetActive(!InStory());
}

void LevelHudController::OnDestroy() {
    // Destroyed before the level ended (a reload, a restart): the hub must not keep calling it.
    if (listening_) StopListening();
}

// Each removal names the same object and method as its addition in Start, so a handler added there
// needs its line here too. The flag makes a second call do nothing, as when the object is
// destroyed after the guard has already ended the listening.
void LevelHudController::StopListening() {
    if (!listening_) return;
    Log(": stops listening");
    GameEvents::remove_ActionPressed({this, &LevelHudController::OnActionPressed});
    GameEvents::remove_GoalReached({this, &LevelHudController::OnGoalReached});
    GameEvents::remove_GuardReachedPlayer({this, &LevelHudController::OnGuardReachedPlayer});
    GameEvents::remove_CameraTransitionIn({this, &LevelHudController::OnCameraTransitionIn});
    GameEvents::remove_CameraTransitionOut({this, &LevelHudController::OnCameraTransitionOut});
    GameEvents::remove_ItemCollected({this, &LevelHudController::OnItemCollected});
    GameEvents::remove_ObjectDelivered({this, &LevelHudController::OnObjectDelivered});
    GameEvents::remove_PixelsWiped({this, &LevelHudController::OnPixelsWiped});
    GameEvents::remove_LevelCompleted({this, &LevelHudController::OnLevelCompleted});
    listening_ = false;
}

void LevelHudController::Update() {
    if (InStory() || !TimerLabel) return;
    ILevelResult* result = PersistentService<ILevelResult>();
    // With no result service the timer reads 00:00. Otherwise 83456 ms gives 83456 / 60000 = 1
    // minute and 83 % 60 = 23 seconds, shown as "01:23". Minutes don't wrap into hours, and even
    // the largest int, 35791 minutes, fits the 16 characters.
    const int ms = result != nullptr ? result->GetTimeMs() : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", ms / 60000, (ms / 1000) % 60);
    TimerLabel->SetText(text);
}

// Unless forced, a call does nothing while LevelInfo is missing or has no data, and that goes for
// hiding as well as showing. An empty panel reference is accepted and ignored, so callers pass
// theirs unchecked.
void LevelHudController::SetPanel(engine::Animator* animator, bool show, bool immediate, bool force) {
    if (!force && (!LevelInfo || !LevelInfo->HasData())) return;
    if (animator == nullptr) return;
    const bool shown = animator->GetBool(kShownParameter);
    // Set before the switch, so that the change of visibility already finds the right speed; it is
    // written even when the panel is in the wanted state.
    animator->SetFloat(kSpeedParameter, immediate ? 0.0f : -1.0f);
    if (shown != show) animator->SetBool(kShownParameter, show);
}

void LevelHudController::TogglePause() {
    Log(": toggles the pause");
    // Paused, the pause panel's own resume closes it; the pause panel comes with the menus.
    if (!GameManager::IsPaused) GameEvents::RaisePauseRequested();
}

// The figures are brought up to date first, so the panel never appears with old ones. It is not
// forced: without data both steps leave everything as it was.
void LevelHudController::RefreshAndShowInfo() {
    if (LevelInfo) LevelInfo->Refresh();
    SetPanel(InfoPanel.get(), true, true, false);
}

void LevelHudController::OnActionPressed(ActionCode code) {
    if (code != ActionCode::Command) return;
    Log(": command pressed");
    TogglePause();
}

void LevelHudController::OnPixelsWiped(int) {
    Log(": pixels wiped");
    RefreshAndShowInfo();
}

void LevelHudController::OnObjectDelivered(engine::GameObject*) {
    Log(": object delivered");
    RefreshAndShowInfo();
}

void LevelHudController::OnItemCollected(LevelItem*) {
    // Extra items (the item panel's texts 232 and 233) are told apart once the level items exist;
    // until then every item is an objective.
    Log(": item collected");
    RefreshAndShowInfo();
}

void LevelHudController::OnCameraTransitionIn() {
    Log(": camera view opened");
    SetPanel(InfoPanel.get(), false, true, false);
    SetPanel(GoalPanel.get(), false, true, false);
}

void LevelHudController::OnCameraTransitionOut() {
    Log(": camera view closed");
    RefreshAndShowInfo();
    // Opening the camera view hid the goal panel too, but it returns only when the tracker says
    // the level's goal is complete; the info panel returns regardless.
    if (Tracker && Tracker->IsComplete) SetPanel(GoalPanel.get(), true, true, false);
}

void LevelHudController::OnGoalReached() {
    Log(": goal reached");
    // Forced only when the current scene index equals LevelCount, so there the goal panel appears
    // even if LevelInfo has no data.
    SetPanel(GoalPanel.get(), true, true, SceneIndex::Current() == SceneIndex::LevelCount);
}

void LevelHudController::OnLevelCompleted() {
    Log(": level completed");
    SetPanel(InfoPanel.get(), false, true, false);
    SetPanel(GoalPanel.get(), false, true, false);
    // The one panel that is forced and animated here: the end panel must come whatever LevelInfo
    // says, while the other three are put away at once and only if there is data.
    SetPanel(EndPanel.get(), true, false, true);
    SetPanel(ItemPanel.get(), false, true, false);
}

// From here on no event reaches the HUD, so a later completion would not bring the end panel. The
// timer is driven by Update and goes on.
void LevelHudController::OnGuardReachedPlayer(engine::Vector2) {
    StopListening();
}

} // namespace gloamwick

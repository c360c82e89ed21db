/*
 * Shows the exit once the goal is reached and carries a use through to the level's completion. Use
 * sends the player out and starts a timer; timer, faded-in message and direct call alike end in
 * Finish, which lets only the first through. MarkerLevelExit adds a marker move to the base use,
 * while MessageLevelExit replaces it with finishes that a script asks for. Flags track the event
 * subscriptions so that OnDestroy removes only what was added.
 */
#include "game/gameplay/level/LevelExit.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/IAchievementReporter.h"
#include "game/core/IMessageCover.h"
#include "game/core/ISfxPlayer.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentService.h"
#include "game/core/SceneLoader.h"
#include "game/gameplay/level/LevelProgressTracker.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/gameplay/player/PlayerMotor.h"
#include "game/platform/AchievementId.h"

namespace gloamwick {

GLOAMWICK_CLASS(LevelExit, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(Use);
    GLOAMWICK_METHOD(Finish);
}
GLOAMWICK_CLASS(MarkerLevelExit, LevelExit) {}
GLOAMWICK_CLASS(MessageLevelExit, LevelExit) {
    GLOAMWICK_METHOD(ShowMessageThenFinish);
    GLOAMWICK_METHOD(FinishAfterDelay);
    GLOAMWICK_METHOD(FinishNow);
}

namespace {
// The scene where using the exit is worth the final-mode achievement.
constexpr int kFinalModeScene = 20;
} // namespace

void LevelExit::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Delay", Delay);
    v.Field("HidePlayer", HidePlayer);
    v.Field("Sound", Sound);
}

void LevelExit::Start() {
    const LevelProgressTracker* tracker = engine::Object::FindObjectOfType<LevelProgressTracker>();
    // Without a tracker the exit starts hidden; one whose goal is already complete starts visible,
    // since the event may have passed before the subscription below.
    gameObject()->SetActive(tracker != nullptr && tracker->IsComplete);
    GameEvents::add_GoalReached({this, &LevelExit::OnGoalReached});
    subscribed_ = true;
}

void LevelExit::OnDestroy() {
    if (subscribed_) GameEvents::remove_GoalReached({this, &LevelExit::OnGoalReached});
    subscribed_ = false;
}

void LevelExit::OnGoalReached() {
    gameObject()->SetActive(true);
}

void LevelExit::Use() {
    // Once used (its collider off), an exit cannot be used again: a second call would send the
    // player out a second time.
    if (!PlayerController::IsActive() || used_ || finished_) return;
    used_ = true;
    if (const SceneLoader* loader = GameManager::SceneLoader();
        loader != nullptr && loader->PreviousScene == kFinalModeScene)
        if (IAchievementReporter* achievements = PersistentService<IAchievementReporter>())
            achievements->ReportAchievement(static_cast<int>(AchievementId::FinalModeExit), 1.0f);
    if (PlayerController* player = engine::Object::FindObjectOfType<PlayerController>())
        player->EnterExit(HidePlayer);
    if (!gameObject()->children().empty()) gameObject()->children().front()->SetActive(false);
    if (auto* collider = gameObject()->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    if (ISfxPlayer* audio = PersistentService<ISfxPlayer>()) {
        // Silence comes first, or it would cut off the exit's own sound too.
        audio->StopAllEffects();
        if (Sound) audio->PlayEmitterOf(Sound.get(), false, 0.0f);
    }
    // The timer finds Finish by its name as a string, so a rename must change this text too.
    Invoke("Finish", Delay);
}

void LevelExit::Finish() {
    // A second finish (a repeated timer, a message and a timer together) would record and save the
    // level twice and raise its completion twice.
    if (finished_) return;
    // Set before the calls below, so that a LevelCompleted handler asking for another finish
    // returns at once.
    finished_ = true;
    if (LevelManager* levels = GameManager::LevelManager()) levels->CompleteLevel();
    GameEvents::RaiseLevelCompleted();
}

void MarkerLevelExit::Use() {
    LevelExit::Use();
    engine::GameObject* marker = nullptr;
    // The loop does not stop at a match, so of several children with this name the last one is
    // used.
    for (const auto& child : gameObject()->children())
        if (child->name() == kMarkerName) marker = child.get();
    const PlayerMotor* motor = engine::Object::FindObjectOfType<PlayerMotor>();
    if (marker == nullptr || motor == nullptr || !motor->Body) return;
    const engine::Vector2 body = motor->Body->position();
    marker->transform()->SetPosition(engine::Vector3(body.x, body.y, 0.0f));
}

void MessageLevelExit::OnDestroy() {
    if (waitingForMessage_) GameEvents::remove_MessageFadedIn({this, &MessageLevelExit::OnMessageFadedIn});
    waitingForMessage_ = false;
    LevelExit::OnDestroy();
}

void MessageLevelExit::ShowMessageThenFinish() {
    // Asked again while the message is on its way, it waits for the same message.
    if (waitingForMessage_ || Finished()) return;
    // Subscribed before the fade starts, so a cover that raised the event straight from FadeIn
    // would still be heard.
    GameEvents::add_MessageFadedIn({this, &MessageLevelExit::OnMessageFadedIn});
    waitingForMessage_ = true;
    if (IMessageCover* cover = IMessageCover::Find()) cover->FadeIn();
}

void MessageLevelExit::OnMessageFadedIn() {
    if (waitingForMessage_) GameEvents::remove_MessageFadedIn({this, &MessageLevelExit::OnMessageFadedIn});
    waitingForMessage_ = false;
    Finish();
}

// Since this class's Use does nothing, the delay is started from here; a faded-in message or
// direct call may finish the level first, and the timer then changes nothing.
void MessageLevelExit::FinishAfterDelay() {
    Invoke("Finish", Delay);
}

} // namespace gloamwick

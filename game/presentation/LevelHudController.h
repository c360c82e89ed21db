#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"
#include "game/core/ActionCode.h"

#include <string>

namespace engine {
class GameObject;
}

namespace gloamwick {

class LevelInfoPanel;
class LevelItem;
class LevelProgressTracker;

// The in-level HUD's conductor: it shows and hides the info, goal, end and item panels as the level's
// events arrive, shows the game mode's timer outside the story, and lets the command button toggle the
// pause. The level's completion brings the end panel; the guard reaching the player ends the listening.
class LevelHudController : public engine::MonoBehaviour {
  public:
    // The panels' animator parameters: the visibility switch, and 0 for a change at once, -1 animated.
    static constexpr const char* kShownParameter = "Shown";
    static constexpr const char* kSpeedParameter = "Instant";

    engine::Ref<engine::Text> TimerLabel;
    engine::Ref<engine::GameObject> TimerPanel;
    engine::Ref<engine::Animator> InfoPanel;
    engine::Ref<engine::Animator> GoalPanel;
    engine::Ref<engine::Animator> EndPanel;
    engine::Ref<engine::Animator> ItemPanel;
    engine::Ref<engine::Text> ItemLabel;
    engine::Ref<LevelInfoPanel> LevelInfo;
    engine::Ref<LevelProgressTracker> Tracker;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    void SetPanel(engine::Animator* animator, bool show, bool immediate, bool force);
    void TogglePause();
    void StopListening();

    void OnActionPressed(ActionCode code);
    void OnGoalReached();
    void OnGuardReachedPlayer(engine::Vector2 at);
    void OnCameraTransitionIn();
    void OnCameraTransitionOut();
    void OnItemCollected(LevelItem* item);
    void OnObjectDelivered(engine::GameObject* delivered);
    void OnPixelsWiped(int count);
    void OnLevelCompleted();

  private:
    void Log(const char* what) const;
    void RefreshAndShowInfo();
    bool listening_ = false;
};

} // namespace gloamwick

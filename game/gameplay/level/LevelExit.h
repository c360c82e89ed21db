#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace gloamwick {

// The way out of a level: hidden until the level's goal is reached, then shown; used, it sends the
// player out and, after Delay seconds, records the level as completed and raises
// GameEvents::LevelCompleted. A level finishes once, however often the finish is asked for.
class LevelExit : public engine::MonoBehaviour {
  public:
    float Delay = 1.0f;
    bool HidePlayer = true;
    // Played on use, when set: the object of the exit's sound emitter.
    engine::Ref<engine::GameObject> Sound;

    void Start() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    virtual void OnGoalReached();
    // The player uses the exit (bound to the exit's use in the content).
    virtual void Use();
    // LevelManager::CompleteLevel and GameEvents::LevelCompleted, the first time only.
    void Finish();
    bool Finished() const { return finished_; }

  private:
    bool subscribed_ = false;
    bool used_ = false;
    bool finished_ = false;
};

// An exit that also moves its marker child to where the player stands when used.
class MarkerLevelExit : public LevelExit {
  public:
    static constexpr const char* kMarkerName = "Exit Marker";
    void Use() override;
};

// An exit that a scripted ending finishes: through the message panel, after a delay or at once. Its
// own use does nothing, so that a sequence's final message always comes before the level ends.
class MessageLevelExit : public LevelExit {
  public:
    void OnDestroy() override;
    void Use() override {}
    // The level finishes when the message has faded in (GameEvents::MessageFadedIn).
    void ShowMessageThenFinish();
    void OnMessageFadedIn();
    void FinishAfterDelay();
    void FinishNow() { Finish(); }

  private:
    bool waitingForMessage_ = false;
};

} // namespace gloamwick

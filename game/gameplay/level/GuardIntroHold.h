#pragma once
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}
namespace behaviour {
class GraphOwner;
}

namespace gloamwick {

// Holds a guard still through the story's opening conversation: in story mode, unless the level was
// reloaded, the guard's behaviour stops a tenth of a second in and he turns to face down-left; when
// the message cover has faded in he is put at Place, and when the conversation ends his behaviour
// starts again and the hold goes. Otherwise he is put at Place at once and carries on.
class GuardIntroHold : public engine::MonoBehaviour {
  public:
    static constexpr float kHoldDelay = 0.1f;

    engine::Ref<behaviour::GraphOwner> Guard;
    engine::Ref<engine::Transform> Place;

    engine::Coroutine StartRoutine();
    void Start() override { StartCoroutine(StartRoutine()); }
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    void OnMessageFadedIn();
    void OnDialogueFinished();
    // The guard, with his body, at Place.
    void MoveGuardToPlace();

  private:
    bool waitingForMessage_ = false;
    bool waitingForDialogue_ = false;
};

} // namespace gloamwick

#pragma once
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class Collider2D;
}
namespace behaviour {
class DialogueTreeController;
}

namespace gloamwick {

class GameEntity;
class HidingSpot;

// An area that starts its conversation when the player walks in, once per scene load: the player's
// walking out, hiding or being moved away closes it for good and puts up its blockers. It exists in
// story mode only.
class DialogueTrigger final : public engine::MonoBehaviour {
  public:
    static constexpr const char* kPlayerTag = "Player";
    static constexpr float kReenableDelay = 0.2f;

    // ---- fields, in declaration order ---------------------------------------------------------
    engine::Ref<behaviour::DialogueTreeController> Controller;
    // False: the trigger is gone from a scene loaded again.
    bool PlaysOnReload = false;
    // Off while the area is open, on once it has closed.
    std::vector<engine::Ref<engine::Collider2D>> Blockers;
    engine::Ref<engine::Collider2D> PlayerCollider;
    engine::Ref<engine::Collider2D> OwnCollider;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    void OnTeleportRequested(GameEntity*, engine::Vector3);
    void OnHidingChanged(bool, HidingSpot*);
    void CloseOnPlayer();
    engine::Coroutine EnableAfterDelay();
    bool subscribed_ = false;
};

} // namespace gloamwick

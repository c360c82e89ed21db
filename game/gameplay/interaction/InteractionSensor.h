#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/LayerMask.h"
#include "game/gameplay/interaction/Interactable.h"

#include <vector>

namespace engine {
class Collider2D;
class GameObject;
class Transform;
} // namespace engine

namespace gloamwick {

class GameEntity;
class LevelItem;

// The player's reach, on a child of the player with a trigger. It keeps the interactables whose area
// the trigger entered and, every frame, chooses among those the player's body touches with nothing
// on the blocking layers in between: the nearest carriable object (CarrySlot) and the nearest
// interactable of any other type (UseSlot). The chosen ones show their prompts; the pick-up, drop
// and use actions act on them.
class InteractionSensor : public engine::MonoBehaviour {
  public:
    // Layers whose colliders block the line from the player to an interactable.
    engine::LayerMask BlockingLayers;
    // The player's own collider: an interactable counts while it touches the interactable's collider.
    engine::Ref<engine::Collider2D> Body;
    // What a candidate losing its slot does with its prompt (the quiet mode sets both).
    bool ClearWantedOnLoss = false;
    bool DeactivateOnLoss = false;
    std::vector<engine::Ref<Interactable>> Nearby;
    // The carriable object (prompt type 3) within reach, or none.
    engine::Ref<Interactable> CarrySlot;
    // The interactable of any other prompt type within reach, or none.
    engine::Ref<Interactable> UseSlot;
    bool InCameraView = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void Update() override;

    void OnObjectDelivered(engine::GameObject* delivered);
    // The next update chooses the use slot again.
    void ClearUseSlot();
    // Hides both chosen prompts and empties both slots.
    void ClearSlots();
    // Forgets every nearby interactable, its prompt and its highlight.
    void ResetAll();
    // The player is out: the trigger goes off and every prompt is hidden.
    void Shutdown();
    void OnCameraTransitionIn() { InCameraView = true; }
    void OnCameraTransitionOut() { InCameraView = false; }

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    void OnCarryChanged(bool) { ClearSlots(); }
    void OnItemCollected(LevelItem*) { ClearUseSlot(); }
    void OnTeleportRequested(GameEntity*, engine::Vector3) { ResetAll(); }
    void OnGuardReachedPlayer(engine::Vector2) { Shutdown(); }
    void Choose(Interactable& entry);
    void Lose(Interactable& entry, bool clearWanted, bool deactivate);
    engine::Ref<engine::Transform> cached_;
};

} // namespace gloamwick

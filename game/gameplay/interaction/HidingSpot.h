#pragma once
#include "engine/Ref.h"
#include "game/gameplay/level/AnimatedProp.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace gloamwick {

class PeekPoints;
class UseAction;

// A prop the player hides in and leaves by using it again (its interactable has prompt type 4). While
// he is hidden the next use press comes back to this spot wherever the sensor points.
class HidingSpot : public AnimatedProp {
  public:
    // The objects of the sound emitters played when the player hides and when he leaves.
    engine::Ref<engine::GameObject> EnterSound;
    engine::Ref<engine::GameObject> LeaveSound;
    engine::Ref<PeekPoints> PeekPointsCache;
    // The player is hidden in this spot.
    bool Occupied = false;
    engine::Ref<engine::Transform> Transform;
    engine::Ref<gloamwick::UseAction> UseAction;

    void Awake() override;
    bool Trigger() override;
    void Reopen() { Rearm(); }
    // The spot's peek points, looked up again when the cached ones are gone.
    PeekPoints* GetPeekPoints();
    void EnsurePeekPoints();

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

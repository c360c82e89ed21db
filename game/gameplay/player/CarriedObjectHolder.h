#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "game/gameplay/player/CarriableObject.h"

namespace engine {
class Transform;
}

namespace gloamwick {

class DirectionalSpineAnimator;

// What the player carries, on the player object: one object at a time, in a slot the whole game
// reads. Letting go puts it at the drop point, on the floor with the picture of the player's facing.
class CarriedObjectHolder : public engine::MonoBehaviour {
  public:
    // The carried object; a destroyed one counts as none. Cleared whenever a holder wakes.
    static inline engine::Ref<CarriableObject> Current;
    static bool IsCarrying() { return Current.get() != nullptr; }

    // Where a released object is put.
    engine::Ref<engine::Transform> DropPoint;
    // Its facing chooses the floor picture.
    engine::Ref<DirectionalSpineAnimator> Animator;

    void Awake() override;
    // Takes up the object (putting down what was carried first); gives back the one carried before.
    CarriableObject* Hold(CarriableObject* carried);
    // Lets go of the carried object (on the floor, or not when it was delivered); gives it back.
    CarriableObject* Release(bool placeOnFloor);

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

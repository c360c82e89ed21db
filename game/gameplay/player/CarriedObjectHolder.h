#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "game/gameplay/player/CarriableObject.h"

namespace gloamwick {

// What the player carries, on the player object. For now it keeps the carried object and tells the
// hub; the carrying issue brings the carried object's place above the player and putting it down.
class CarriedObjectHolder : public engine::MonoBehaviour {
  public:
    // The carried object; a destroyed one counts as none. Cleared whenever a holder wakes.
    static inline engine::Ref<CarriableObject> Current;
    static bool IsCarrying() { return Current.get() != nullptr; }

    // Takes up the object; gives back the one carried before, if any.
    CarriableObject* Hold(CarriableObject* carried);
    // Lets go of the carried object (on the floor, or not when it was delivered); gives it back.
    CarriableObject* Release(bool placeOnFloor);

    void Awake() override { Current = nullptr; }
};

} // namespace gloamwick

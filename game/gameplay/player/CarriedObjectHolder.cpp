#include "game/gameplay/player/CarriedObjectHolder.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "game/core/GameEvents.h"

namespace gloamwick {

GLOAMWICK_CLASS(CarriedObjectHolder, engine::MonoBehaviour) {}

CarriableObject* CarriedObjectHolder::Hold(CarriableObject* carried) {
    CarriableObject* previous = Current.get();
    Current = carried;
    GameEvents::RaiseCarryChanged(true);
    return previous;
}

CarriableObject* CarriedObjectHolder::Release(bool /*placeOnFloor*/) {
    CarriableObject* released = Current.get();
    Current = nullptr;
    if (released != nullptr) GameEvents::RaiseCarryChanged(false);
    return released;
}

} // namespace gloamwick

#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "game/core/ComponentPool.h"

namespace gloamwick {

// A place the player can bring a carried object to (a container that takes deliveries). The carry
// markers point at these while something is carried.
class CarryTarget : public engine::MonoBehaviour {};

// One shown carry marker. Its prefab's own behaviour decides what the player sees; it is told which
// target it stands for.
class CarryTargetMarker : public engine::MonoBehaviour {
  public:
    engine::Ref<CarryTarget> Target;

    void VisitFields(engine::FieldVisitor& visitor) override;
};

// The scene's pool of carry markers.
class CarryMarkerPool : public ComponentPool<CarryTargetMarker> {};

} // namespace gloamwick

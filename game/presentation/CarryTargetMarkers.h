#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "game/presentation/CarryTargetMarker.h"

#include <vector>

namespace engine {
class Camera;
}

namespace gloamwick {

// While the player carries something, one marker from the pool is shown for each carry target of
// the level, in target order; when nothing is carried the markers go back to the pool.
class CarryTargetMarkers : public engine::MonoBehaviour {
  public:
    engine::Ref<CarryMarkerPool> MarkerPool;
    std::vector<engine::Ref<CarryTarget>> Targets;
    engine::Ref<engine::Camera> ViewCamera;
    std::vector<engine::Ref<CarryTargetMarker>> Markers;

    void Start() override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/physics2d/LayerMask.h"

namespace lights {

// The scene's one lights camera: which object layers hold the level's light objects. The game's
// sprite shadows take their light positions from the objects on those layers.
class LightsCamera : public engine::MonoBehaviour {
  public:
    engine::LayerMask LightLayers;

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace lights

#pragma once
#include "engine/MonoBehaviour.h"

#include <cstdint>

namespace gloamwick {

// A floor-surface trigger of the level (carpet, gravel, a creaking board). While the player stands in
// one, his noises carry further by its bonus; the step sounds read its kind.
class SurfaceZone : public engine::MonoBehaviour {
  public:
    // The tag the surface triggers carry (content: project.json's tags).
    static constexpr const char* kTag = "Surface";

    std::int32_t Kind = 0;
    float NoiseBonus = 0.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace gloamwick {

// What the random wanderers share: each leg draws a radius between the two distances and a time
// between the two durations, and goes to a random point of the sphere of that radius.
class RandomLegs : public engine::MonoBehaviour {
  public:
    float DistanceA = 5.0f;
    float DistanceB = 5.0f;
    float DurationA = 2.0f;
    float DurationB = 2.0f;
    // Drawn for the current leg.
    float Distance = 0.0f;
    float Duration = 0.0f;

    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  protected:
    // Draws the leg's distance and duration; the point of the leg, from the sphere's centre.
    engine::Vector3 DrawLeg();
};

} // namespace gloamwick

#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace gloamwick {

// Wanders for good inside a sphere around where it started: each leg goes to a random point of the
// sphere of a radius drawn between the two distances, over a time drawn between the two durations.
class RandomMover : public engine::MonoBehaviour {
  public:
    float DistanceA = 5.0f;
    float DistanceB = 5.0f;
    float DurationA = 2.0f;
    float DurationB = 2.0f;
    // Drawn for the current leg.
    float Distance = 0.0f;
    float Duration = 0.0f;
    engine::Vector3 Origin;
    engine::Vector3 Target;

    void Start() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    void NextLeg();
};

} // namespace gloamwick

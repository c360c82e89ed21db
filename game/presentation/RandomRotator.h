#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace gloamwick {

// Wobbles for good: each turn goes to random Euler angles (degrees) inside a sphere of a radius
// drawn between the two distances, over a time drawn between the two durations. The angles are
// absolute, not offsets from the rotation it started with.
class RandomRotator : public engine::MonoBehaviour {
  public:
    float DistanceA = 5.0f;
    float DistanceB = 5.0f;
    float DurationA = 2.0f;
    float DurationB = 2.0f;
    float Distance = 0.0f;
    float Duration = 0.0f;
    engine::Vector3 TargetAngles;

    void Start() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    void NextTurn();
};

} // namespace gloamwick

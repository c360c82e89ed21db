#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace gloamwick {

// An idle prop that bobs 0.2 units up and down around where it started and rocks ±5 degrees, the
// rocking a quarter period ahead of the bobbing. It runs on game time, so it rests while paused.
class Bobber : public engine::MonoBehaviour {
  public:
    engine::Vector3 Origin;

    void Start() override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

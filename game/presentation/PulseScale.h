#pragma once
#include "engine/MonoBehaviour.h"

namespace gloamwick {

// A marker that grows from nothing to `Amplitude` and back, again and again, `Speed` radians of the
// pulse per second of game time (0: it stays at nothing).
class PulseScale : public engine::MonoBehaviour {
  public:
    float Amplitude = 1.0f;
    float Speed = 0.0f;

    void Start() override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

#pragma once
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"

namespace gloamwick {

// Slides its object right from `StartX` to `EndX` at `Speed` units per second, rests `Rest`
// seconds, jumps back to the start and goes again, forever.
class LoopingMover : public engine::MonoBehaviour {
  public:
    float StartX = 0.0f;
    float EndX = 0.0f;
    float Speed = 0.0f;
    float Rest = 0.0f;

    void Start() override;
    engine::Coroutine MoveRoutine();
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

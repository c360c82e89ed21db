#include "game/presentation/LoopingMover.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace gloamwick {

GLOAMWICK_CLASS(LoopingMover, engine::MonoBehaviour) {}

void LoopingMover::Start() {
    StartCoroutine(MoveRoutine());
}

engine::Coroutine LoopingMover::MoveRoutine() {
    for (;;) {
        engine::Vector3 p = transform()->position();
        transform()->SetPosition({StartX, p.y, p.z});
        // The pass's first step comes in the same frame as the snap; the last may overshoot the
        // end by one frame's movement.
        while (transform()->position().x < EndX) {
            p = transform()->position();
            transform()->SetPosition({p.x + Speed * engine::Time::deltaTime(), p.y, p.z});
            co_await engine::NextFrame();
        }
        co_await engine::WaitForSeconds(Rest);
    }
}

void LoopingMover::VisitFields(engine::FieldVisitor& v) {
    MonoBehaviour::VisitFields(v);
    v.Field("StartX", StartX);
    v.Field("EndX", EndX);
    v.Field("Speed", Speed);
    v.Field("Rest", Rest);
}

} // namespace gloamwick

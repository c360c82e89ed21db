/*
 * Sets the object's uniform scale from a sine of game time.
 */
#include "game/presentation/PulseScale.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <cmath>

namespace gloamwick {

GLOAMWICK_CLASS(PulseScale, engine::MonoBehaviour) {}

void PulseScale::Start() {
    transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
}

void PulseScale::Update() {
    // The quarter turn back starts the sine at -1, giving scale 0 at time 0. With Amplitude 2, a
    // sine of 0 gives 1 and a sine of 1 gives 2.
    const float s = (std::sin(engine::Time::time() * Speed - 1.5707964f) + 1.0f) * 0.5f * Amplitude;
    transform()->SetLocalScale({s, s, s});
}

void PulseScale::VisitFields(engine::FieldVisitor& v) {
    MonoBehaviour::VisitFields(v);
    v.Field("Amplitude", Amplitude);
    v.Field("Speed", Speed);
}

} // namespace gloamwick

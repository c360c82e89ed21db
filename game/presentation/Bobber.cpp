/*
 * Moves and tilts an object from the game clock alone.
 */
#include "game/presentation/Bobber.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"

#include <cmath>

namespace gloamwick {

GLOAMWICK_CLASS(Bobber, engine::MonoBehaviour) {}

void Bobber::Start() {
    // The centre of the motion is taken once; each update sets the position from it, so no error
    // builds up.
    Origin = transform()->position();
}

void Bobber::Update() {
    const float t = engine::Time::time();
    // A full cycle takes pi seconds; at t = 0 the offset is 0 and the tilt 5 degrees.
    transform()->SetPosition(Origin + engine::Vector3(0.0f, 0.2f * std::sin(2.0f * t), 0.0f));
    transform()->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 5.0f * std::cos(2.0f * t)));
}

void Bobber::VisitFields(engine::FieldVisitor& v) {
    MonoBehaviour::VisitFields(v);
    v.Field("Origin", Origin);
}

} // namespace gloamwick

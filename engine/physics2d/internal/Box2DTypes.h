#pragma once
// Conversions between the engine's physics types and Box2D's, for the physics layer's .cpp files only.
#include "engine/math/Vector2.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

namespace engine::detail {

inline b2Vec2 ToB2(Vector2 v) {
    return b2Vec2(v.x, v.y);
}
inline Vector2 FromB2(const b2Vec2& v) {
    return Vector2(v.x, v.y);
}

inline b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

} // namespace engine::detail

#include "game/gameplay/motion/GameDirection.h"

namespace gloamwick {

namespace {
// Indexed by the facing's number.
constexpr engine::Vector2 kSteps[8] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
} // namespace

engine::Vector2 GameDirection::ToVector(FacingDirection direction) {
    const auto index = static_cast<std::int32_t>(direction);
    if (index < 0 || index >= 8) return engine::Vector2(0, 0);
    return kSteps[index];
}

FacingDirection GameDirection::FromVector(engine::Vector2 vector) {
    // Component-wise float equality on purpose: the engine's Vector2 equality is approximate.
    if (vector.x == 0.0f && vector.y == 0.0f) return FacingDirection::None;
    for (std::int32_t i = 0; i < 8; ++i)
        if (vector.x == kSteps[i].x && vector.y == kSteps[i].y) return static_cast<FacingDirection>(i);
    return FacingDirection::None;
}

} // namespace gloamwick

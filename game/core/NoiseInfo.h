#pragma once

namespace gloamwick {

class GameEntity;

// What GameEvents::NoiseMade carries: how far the noise is heard and where it is made. The entity
// may be one made only to carry a position. Receivers that keep the entity beyond the raise hold it
// through a Ref.
struct NoiseInfo {
    float Radius = 0.0f;
    GameEntity* Entity = nullptr;
};

} // namespace gloamwick

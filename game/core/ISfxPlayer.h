#pragma once

namespace engine {
class GameObject;
}

namespace gloamwick {

// What the level's gameplay needs of the audio service: the sound emitter on `emitterObject`
// played, stopped, and every effect stopped, with the player's volumes applied. The audio manager on
// the persistent object implements it; gameplay reaches it through this alone, since the audio lives
// above it. An object without an emitter is left alone.
class ISfxPlayer {
  public:
    virtual ~ISfxPlayer() = default;
    virtual void PlayEmitterOf(engine::GameObject* emitterObject, bool restart, float delay) = 0;
    virtual void StopEmitterOf(engine::GameObject* emitterObject) = 0;
    virtual void StopAllEffects() = 0;
};

} // namespace gloamwick

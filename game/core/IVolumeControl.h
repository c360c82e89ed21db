#pragma once

namespace gloamwick {

// What the options need of the audio service: the player's two volumes, 0 to 1, applied at once.
// The audio manager on the persistent object implements it; the core reaches it through this alone,
// since the audio lives above the core.
class IVolumeControl {
  public:
    virtual ~IVolumeControl() = default;
    virtual void SetSfxVolume(float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
};

} // namespace gloamwick

#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "game/core/ISfxPlayer.h"
#include "game/core/IVolumeControl.h"
#include "game/presentation/SoundEmitter.h"

#include <memory>
#include <vector>

namespace gloamwick {

// Every sound of the game goes through here. The manager decides whether a sound plays at all,
// keeps a bounded pool of the effect emitters it has started, applies the player's effect and music
// volumes, plays each scene's music on its one music channel, and pauses and resumes the effects
// with the game and around dialogues (the music plays on). A service on the persistent object.
//
// Emitters are passed as pointers to live emitters (a Ref's get()); a null one is ignored.
class AudioManager : public engine::MonoBehaviour, public IVolumeControl, public ISfxPlayer {
  public:
    static constexpr int kLastMusicScene = 33;

    // Most effect emitters the pool holds.
    int MaxPooledEmitters = 30;
    // Seconds before a scene's music starts.
    float MusicStartDelay = 0.5f;
    // The effect emitters started through the manager, in the order they joined.
    std::vector<engine::Ref<SoundEmitter>> Pool;
    // The emitter that plays all music: the first emitter on the manager's object or its children.
    engine::Ref<SoundEmitter> MusicChannel;
    // The music of each scene by build index; entries 1 to 33 are used, an empty one means silence.
    std::vector<std::shared_ptr<engine::AudioClip>> MusicByScene;

    // Plays an effect through the pool, or any music emitter's cue on the music channel (see the
    // play rule in AudioManager.cpp). Without restart a sound that is playing goes on as it is.
    void Play(SoundEmitter* emitter, bool restart, float delay);
    // A clip picked at random from `clips` at the given pitch, then Play.
    void PlayRandom(SoundEmitter* emitter, const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                    bool restart, float pitch, float delay);
    // Stops a pooled emitter (fading when it fades) and takes it out of the pool, or stops the music
    // channel; leaves any other emitter alone.
    void Stop(SoundEmitter* emitter);
    void StopAllSfx();
    void StopAll();
    void Pause(SoundEmitter* emitter);
    void Resume(SoundEmitter* emitter);
    void PauseAllSfx();
    void ResumeAllSfx();
    void PauseMusic();
    void ResumeMusic();
    void PauseAll();
    void ResumeAll();
    void MuteMusic();
    void UnmuteMusic();
    void MuteAllSfx();
    void UnmuteAllSfx();
    // The player's volumes, 0..1, applied at once.
    void SetSfxVolume(float volume) override;
    void SetMusicVolume(float volume) override;
    // The gameplay's side: the emitter on the object, through Play and Stop.
    void PlayEmitterOf(engine::GameObject* emitterObject, bool restart, float delay) override;
    void StopEmitterOf(engine::GameObject* emitterObject) override;
    void StopAllEffects() override { StopAllSfx(); }
    float SfxVolume() const { return sfxVolume_; }
    float MusicVolume() const { return musicVolume_; }
    // Fades the music out over `seconds`; later stops of the music fade the same way, until the
    // fade is cleared (or a scene is entered from the interstitial).
    void FadeOutMusic(float seconds);
    void ClearMusicFade();
    void PlayMusicForScene(int buildIndex);
    void StopMusic();
    void PlayMusic();
    void RemoveEmitter(SoundEmitter* emitter);
    void RemoveDestroyed();
    void ResetSfx();
    // While disabled, Play and PlayRandom do nothing.
    bool Disabled() const { return disabled_; }
    void SetDisabled(bool disabled) { disabled_ = disabled; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    // Hub handlers.
    void OnSceneMusic();
    void OnPause();
    void OnDialogueFinished();
    void OnResetRequested(bool restart);

  private:
    bool InPool(const SoundEmitter* emitter) const;
    bool IsMusicChannel(const SoundEmitter* emitter) const;

    float sfxVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    bool disabled_ = false;
};

} // namespace gloamwick

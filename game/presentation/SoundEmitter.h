#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/ScheduledRoutine.h"

#include <cstdint>
#include <memory>

namespace gloamwick {

// The game's handle on one audio source: whether it is an effect or music, how it fades, and the
// volume it was authored at. Callers hold emitters (set in the content) and play them through the
// AudioManager, which applies the player's volumes; guards play theirs directly.
//
// Fades run on the Scheduler's job list, one step per frame. Each emitter stops only its own fades:
// a new fade-in replaces the emitter's running fade-in, a fading stop replaces its running fade-out
// and ends its rise, and a new play ends a fade-out still running, so that the fade of an old sound
// never lowers and stops the next one, and one emitter's fade never cuts another emitter's short.
class SoundEmitter : public engine::MonoBehaviour {
  public:
    // 0: a sound effect; any other value: music.
    int Kind = 0;
    // Playing starts at the floor volume and rises to the full volume over FadeInTime.
    bool FadeIn = false;
    float FadeInTime = 0.0f;
    // A stop that is not immediate falls to the floor volume over FadeOutTime.
    bool FadeOut = false;
    float FadeOutTime = 0.0f;
    // When a fade-out ends, the source is stopped and the emitter leaves the manager's pool.
    bool StopAfterFadeOut = true;
    // Where a fade-in starts and a fade-out ends, before the volume factor.
    float FloorVolume = 0.0f;

    // Taken on awake.
    float BaseVolume = 1.0f;
    bool NoSource = false;
    bool PlayOnAwake = false;
    // The factor last applied: the player's effect or music volume.
    float VolumeFactor = 1.0f;

    // Starts the source after `delay` seconds at base volume × `volumeFactor` (or rising from the floor).
    // Without a source or a clip the emitter only leaves the manager's pool.
    void Play(float delay, float volumeFactor);
    // With FadeOut set and not immediate, fades out first; otherwise stops at once.
    void Stop(bool immediate);
    void Pause();
    void UnPause();
    void SetMute(bool mute);
    bool IsMuted() const;
    bool IsPlaying() const;
    // Volume factor = `factor`; the source's volume becomes base volume × factor.
    void SetVolume(float factor);
    void SetClip(std::shared_ptr<engine::AudioClip> clip);
    std::shared_ptr<engine::AudioClip> Clip() const;
    engine::AudioSource* Source() const { return source_.get(); }
    void PlayThroughManager();

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    // Held back by the interstitial's message or by a running dialogue.
    void OnMessageClosed();
    void OnDialogueFinished();

    // The rise of a fade-in, one step per frame.
    class FadeInJob final : public ScheduledRoutine {
      public:
        explicit FadeInJob(SoundEmitter& emitter);
        bool MoveNext() override;
        float Current() const override { return current_; }

        engine::Ref<SoundEmitter> Emitter;
        // Set once the emitter has started another fade-in or stopped: the job then ends untouched.
        bool Disposed = false;

      private:
        float current_ = 0.0f;
        std::uint32_t fade_ = 0;
    };

    // The fall of a fade-out, one step per frame, from the level it found on its first step.
    class FadeOutJob final : public ScheduledRoutine {
      public:
        explicit FadeOutJob(SoundEmitter& emitter);
        bool MoveNext() override;
        float Current() const override { return current_; }

        engine::Ref<SoundEmitter> Emitter;
        // Set once the emitter has started another fade-out or played again: the job then ends
        // without touching the source.
        bool Disposed = false;

      private:
        float current_ = 0.0f;
        std::uint32_t fade_ = 0;
        bool started_ = false;
        float startLevel_ = 0.0f;
    };

  private:
    bool HasSource() const { return !NoSource && source_.get() != nullptr; }
    void RemoveHandlers();

    engine::Ref<engine::AudioSource> source_;
    // Count the fades this emitter has started; a job that is no longer the latest is disposed.
    std::uint32_t fadeIns_ = 0;
    std::uint32_t fadeOuts_ = 0;
};

} // namespace gloamwick

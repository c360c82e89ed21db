#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <memory>
#include <vector>

namespace gloamwick {

class DirectionalSpineAnimator;

// What a floor is made of, for the footsteps over it: on an object tagged "Surface" with a trigger
// the walker enters.
class SurfaceMarker : public engine::MonoBehaviour {
  public:
    static constexpr const char* kTag = "Surface";
    int Surface = 2;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

// Footsteps by surface: at each step (and each start or turn on the spot) of the walker's animator
// one clip of the surface's list plays on the emitter, at a pitch drawn within PitchSpread of 1.
// The walker starts on surface 2; a surface marker he walks onto changes it (0, 1 and 2 have clips;
// any other surface is silent).
class SurfaceSound : public engine::MonoBehaviour {
  public:
    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

    // The source of the footsteps' sound emitter, played through the audio service.
    engine::Ref<engine::AudioSource> Sound;
    float PitchSpread = 0.3f;
    Clips Clips0;
    Clips Clips1;
    Clips Clips2;
    engine::Ref<DirectionalSpineAnimator> Animator;
    int Surface = 2;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    // One step's sound.
    virtual void PlayStep();
    const Clips* ClipsOf(int surface) const;

  protected:
    // A random clip of `clips` on `source` at its own random pitch, restarted.
    void PlayRandom(engine::AudioSource* source, const Clips& clips) const;

  private:
    bool listening_ = false;
};

// Footsteps that also rattle what the player carries: each step plays a carry clip on its own
// emitter, at a pitch of its own, while he carries something.
class CarrySurfaceSound : public SurfaceSound {
  public:
    Clips CarryClips;
    engine::Ref<engine::AudioSource> CarrySound;

    void PlayStep() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

/*
 * Turns the walk animator's movement event into footstep sounds. Trigger contacts with tagged
 * floors set the current surface, and each step picks that surface's clip list, loads a random
 * clip and pitch into the source, and has the audio service play it. The carrying variant
 * overrides the step to add a second sound after the first.
 */
#include "game/gameplay/level/SurfaceSound.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/math/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "game/core/ISfxPlayer.h"
#include "game/core/PersistentService.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"
#include "game/gameplay/player/CarriedObjectHolder.h"

namespace gloamwick {

GLOAMWICK_CLASS(SurfaceMarker, engine::MonoBehaviour) {}
GLOAMWICK_CLASS(SurfaceSound, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(PlayStep);
}
GLOAMWICK_CLASS(CarrySurfaceSound, SurfaceSound) {}

void SurfaceMarker::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Surface", Surface);
}

void SurfaceSound::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Sound", Sound);
    v.Field("PitchSpread", PitchSpread);
    v.Field("Clips0", Clips0);
    v.Field("Clips1", Clips1);
    v.Field("Clips2", Clips2);
}

void CarrySurfaceSound::VisitFields(engine::FieldVisitor& v) {
    SurfaceSound::VisitFields(v);
    v.Field("CarryClips", CarryClips);
    v.Field("CarrySound", CarrySound);
}

void SurfaceSound::Start() {
    Animator = GetComponentInChildren<DirectionalSpineAnimator>();
    Surface = 2;
    if (DirectionalSpineAnimator* animator = Animator.get()) {
        // PlayStep is virtual, so subscribing through the base member still reaches the override
        // in CarrySurfaceSound.
        animator->MovementStarted.Add({this, &SurfaceSound::PlayStep});
        listening_ = true;
    }
}

void SurfaceSound::OnDestroy() {
    // Removal names the same object and method pair that Start added; listening_ tells whether
    // there was a subscription at all.
    if (DirectionalSpineAnimator* animator = Animator.get(); animator != nullptr && listening_)
        animator->MovementStarted.Remove({this, &SurfaceSound::PlayStep});
    listening_ = false;
}

void SurfaceSound::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other == nullptr || !other->gameObject()->CompareTag(SurfaceMarker::kTag)) return;
    // A tagged floor without a marker leaves the surface as it was. Leaving a floor changes
    // nothing either: the last marker entered counts until the next one.
    if (const auto* marker = other->GetComponent<SurfaceMarker>()) Surface = marker->Surface;
}

const SurfaceSound::Clips* SurfaceSound::ClipsOf(int surface) const {
    switch (surface) {
    case 0:
        return &Clips0;
    case 1:
        return &Clips1;
    case 2:
        return &Clips2;
    default:
        return nullptr;
    }
}

void SurfaceSound::PlayRandom(engine::AudioSource* source, const Clips& clips) const {
    if (source == nullptr || clips.empty()) return;
    // A PitchSpread of 0.3 gives pitches from 0.7 to 1.3.
    const float pitch = engine::Random::Range(1.0f - PitchSpread, 1.0f + PitchSpread);
    // Relies on the integer Range leaving out its upper bound: four clips give indices 0 to 3. The
    // empty list was turned away above.
    source->SetClip(
        clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]);
    source->SetPitch(pitch);
    // Clip and pitch are set first, so that the emitter starts with them. Without the service no
    // sound is started here.
    if (ISfxPlayer* audio = PersistentService<ISfxPlayer>())
        audio->PlayEmitterOf(source->gameObject(), true, 0.0f);
}

void SurfaceSound::PlayStep() {
    if (const Clips* clips = ClipsOf(Surface)) PlayRandom(Sound.get(), *clips);
}

void CarrySurfaceSound::PlayStep() {
    SurfaceSound::PlayStep();
    if (CarriedObjectHolder::IsCarrying()) PlayRandom(CarrySound.get(), CarryClips);
}

} // namespace gloamwick

/*
 * Swaps an audio source between two clips, once at the start and then at each use that is not
 * suspended, before the timed use of the base class begins.
 */
#include "game/gameplay/interaction/ClipToggleInteractable.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/audio/AudioSource.h"

namespace gloamwick {

GLOAMWICK_CLASS(ClipToggleInteractable, GraphInteractable) {}

void ClipToggleInteractable::Start() {
    GraphInteractable::Start();
    Source = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* source = Source.get()) StartClip = source->clip();
    // StartClip must be recorded first: the source still holds it, so this call selects
    // AlternateClip.
    ToggleClip();
}

void ClipToggleInteractable::ToggleClip() {
    engine::AudioSource* source = Source.get();
    if (source == nullptr) return;
    source->SetClip(source->clip() != StartClip ? StartClip : AlternateClip);
}

void ClipToggleInteractable::Use() {
    // The base makes the same test, but too late: the clip would already have changed.
    if (Suspended) return;
    ToggleClip();
    GraphInteractable::Use();
}

void ClipToggleInteractable::VisitFields(engine::FieldVisitor& v) {
    GraphInteractable::VisitFields(v);
    v.Field("AlternateClip", AlternateClip);
}

} // namespace gloamwick

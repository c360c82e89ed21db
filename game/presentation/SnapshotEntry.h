#pragma once
#include "engine/Serialization.h"
#include "engine/audio/AudioMixerSnapshot.h"

#include <cstdint>
#include <memory>

namespace gloamwick {

// How the mix sounds in one situation of play (paused, hiding, chased...): the mixer snapshot, how
// fast the mixer gets there, and how it ranks against the other situations active at the same time.
struct SnapshotEntry {
    std::shared_ptr<engine::AudioMixerSnapshot> Snapshot;
    float TransitionTime = 0.01f;
    // Higher wins.
    int Priority = 0;

    void VisitFields(engine::FieldVisitor& visitor) {
        visitor.Field("Snapshot", Snapshot);
        visitor.Field("TransitionTime", TransitionTime);
        visitor.Field("Priority", Priority);
    }
};

} // namespace gloamwick

#pragma once
#include "engine/Serialization.h"
#include "engine/audio/AudioClip.h"
#include "game/gameplay/motion/FacingDirection.h"

#include <memory>
#include <string>
#include <vector>

namespace gloamwick {

// One look a guard takes at a waypoint: which way, how long, with what animation state and sounds.
struct LookCandidate {
    float Duration = 1.0f;
    std::vector<std::shared_ptr<engine::AudioClip>> Sounds;
    int State = 0;
    std::string Label;
    FacingDirection Direction = FacingDirection::None;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("Duration", Duration);
        v.Field("Sounds", Sounds);
        v.Field("State", State);
        v.Field("Label", Label);
        v.Field("Direction", Direction);
    }
};

} // namespace gloamwick

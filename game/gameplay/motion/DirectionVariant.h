#pragma once
#include "engine/Ref.h"
#include "game/gameplay/motion/FacingDirection.h"

namespace engine {
class FieldVisitor;
}
namespace skeleton {
class SkeletonAnimation;
}

namespace gloamwick {

// The skeleton object a character shows for one facing class, and whether it is drawn mirrored.
struct DirectionVariant {
    FacingDirection Direction = FacingDirection::None;
    engine::Ref<skeleton::SkeletonAnimation> Skeleton;
    bool FlipX = false;

    void VisitFields(engine::FieldVisitor& visitor);
};

} // namespace gloamwick

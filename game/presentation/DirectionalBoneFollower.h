#pragma once
#include "engine/Ref.h"
#include "kits/skeleton/BoneFollower.h"

namespace skeleton {
class SkeletonRenderer;
}

namespace gloamwick {

// A bone follower for a character drawn by one of five skeletons, one per facing: the content's
// events tell it the direction class (0 to 7) and it follows the same bone on that facing's
// skeleton. Mirrored facings share a skeleton.
class DirectionalBoneFollower : public skeleton::BoneFollower {
  public:
    // Followed for direction class 0.
    engine::Ref<skeleton::SkeletonRenderer> Skeleton0;
    // Followed for direction class 4.
    engine::Ref<skeleton::SkeletonRenderer> Skeleton4;
    // Followed for direction classes 2 and 6.
    engine::Ref<skeleton::SkeletonRenderer> Skeleton2And6;
    // Followed for direction classes 1 and 7.
    engine::Ref<skeleton::SkeletonRenderer> Skeleton1And7;
    // Followed for direction classes 3 and 5.
    engine::Ref<skeleton::SkeletonRenderer> Skeleton3And5;

    // Follows the skeleton of that direction class; a class outside 0 to 7 changes nothing.
    void SetDirection(int directionClass);
    // Lets go of the skeleton followed now and follows the bone on `renderer` instead.
    void Follow(skeleton::SkeletonRenderer* renderer);
    // Back onto this object's parent's origin.
    void ResetPosition();

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

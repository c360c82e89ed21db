/*
 * Switches a bone follower between five skeletons by direction class. SetDirection picks the
 * renderer and Follow makes the change.
 */
#include "game/presentation/DirectionalBoneFollower.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "kits/skeleton/SkeletonRenderer.h"

namespace gloamwick {

GLOAMWICK_CLASS(DirectionalBoneFollower, skeleton::BoneFollower) {
    GLOAMWICK_METHOD(ResetPosition);
}

void DirectionalBoneFollower::SetDirection(int directionClass) {
    // Points at the field rather than the skeleton, so the Ref is read only once the class is
    // known to be valid.
    engine::Ref<skeleton::SkeletonRenderer>* picked = nullptr;
    switch (directionClass) {
    case 0:
        picked = &Skeleton0;
        break;
    case 4:
        picked = &Skeleton4;
        break;
    case 2:
    case 6:
        picked = &Skeleton2And6;
        break;
    case 1:
    case 7:
        picked = &Skeleton1And7;
        break;
    case 3:
    case 5:
        picked = &Skeleton3And5;
        break;
    default:
        return;
    }
    // Class 6, for example, arrives here with Skeleton2And6, the same as class 2.
    Follow(picked->get());
}

void DirectionalBoneFollower::Follow(skeleton::SkeletonRenderer* renderer) {
    // The order matters: the old skeleton is released while it is still the one set, and
    // Initialize runs last so that it works on the new renderer.
    Release();
    SetSkeletonRenderer(renderer);
    Initialize();
}

void DirectionalBoneFollower::ResetPosition() {
    transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void DirectionalBoneFollower::VisitFields(engine::FieldVisitor& v) {
    skeleton::BoneFollower::VisitFields(v);
    v.Field("Skeleton0", Skeleton0);
    v.Field("Skeleton4", Skeleton4);
    v.Field("Skeleton2And6", Skeleton2And6);
    v.Field("Skeleton1And7", Skeleton1And7);
    v.Field("Skeleton3And5", Skeleton3And5);
}

} // namespace gloamwick

/*
 * Freezes and releases an object's skeletons by disabling and enabling their components. Start
 * fills in references the scene left empty, then may pause at once; Pause and Resume both end in
 * SetRunning, which skips a missing skeleton.
 */
#include "game/presentation/SkeletonPauser.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "kits/skeleton/SkeletonAnimation.h"
#include "kits/skeleton/SkeletonRenderer.h"

namespace gloamwick {

GLOAMWICK_CLASS(SkeletonPauser, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(SkeletonPauser, Pause);
    GLOAMWICK_METHOD(SkeletonPauser, Resume);
}

void SkeletonPauser::Start() {
    if (!Skeleton) Skeleton = GetComponent<skeleton::SkeletonAnimation>();
    // A skeleton animation is also a skeleton renderer, so a plain lookup could return the one
    // already held in Skeleton; the loop takes the first renderer that is not one.
    if (!AnimatorSkeleton)
        for (skeleton::SkeletonRenderer* renderer : GetComponents<skeleton::SkeletonRenderer>())
            if (dynamic_cast<skeleton::SkeletonAnimation*>(renderer) == nullptr) {
                AnimatorSkeleton = renderer;
                break;
            }
    // Comes after the lookups, since SetRunning would otherwise find nothing to disable.
    if (PauseAtStart) Pause();
}

void SkeletonPauser::Pause() {
    if (!gameObject()->activeSelf()) return;
    SetRunning(false);
}

void SkeletonPauser::Resume() {
    SetRunning(true);
}

void SkeletonPauser::SetRunning(bool running) {
    if (skeleton::SkeletonAnimation* s = Skeleton.get()) s->SetEnabled(running);
    if (skeleton::SkeletonRenderer* s = AnimatorSkeleton.get()) s->SetEnabled(running);
}

void SkeletonPauser::VisitFields(engine::FieldVisitor& v) {
    MonoBehaviour::VisitFields(v);
    v.Field("PauseAtStart", PauseAtStart);
    v.Field("Skeleton", Skeleton);
    v.Field("AnimatorSkeleton", AnimatorSkeleton);
}

} // namespace gloamwick

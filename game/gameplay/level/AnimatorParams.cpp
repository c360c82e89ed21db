/*
 * Lets level content set and read an animator's parameters without holding the animator itself.
 * Calls go through Animator(), which looks the component up and keeps it, and SetMove can also
 * mirror the skeleton supplied by a second component on the object.
 */
#include "game/gameplay/level/AnimatorParams.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/animation/Animator.h"
#include "kits/skeleton/ISkeletonSource.h"
#include "kits/skeleton/Skeleton.h"

namespace gloamwick {

GLOAMWICK_CLASS(AnimatorParams, engine::MonoBehaviour) {}

// The result is dereferenced without a check, so the object must carry an animator. SkeletonSource
// has the same need, but only once it is called.
engine::Animator& AnimatorParams::Animator() {
    if (!animator_) animator_ = GetComponent<engine::Animator>();
    return *animator_;
}

skeleton::ISkeletonSource& AnimatorParams::SkeletonSource() {
    if (!skeletonSource_) skeletonSource_ = GetComponent<skeleton::ISkeletonSource>();
    return *skeletonSource_;
}

void AnimatorParams::SetMove(float x, float y) {
    engine::Animator& animator = Animator();
    // The old x has to be compared before it is overwritten below. Going from 1 to -1 mirrors the
    // skeleton, while repeating -1 leaves it alone. If the skeleton is not made yet, the throw
    // comes before x is stored, so a repeated call still sees the change.
    if (FlipWithX && animator.GetFloat(kX) != x) {
        skeleton::Skeleton* s = SkeletonSource().skeleton();
        if (s == nullptr)
            throw engine::NullReferenceException("AnimatorParams: the skeleton is not made yet");
        s->SetFlipX(x < 0.0f);
    }
    animator.SetFloat(kX, x);
    animator.SetFloat(kY, y);
}

// The flag is kept as a float, 1 or 0, and IsMoving reads any value above 0 as moving.
void AnimatorParams::SetMoving(bool moving) {
    Animator().SetFloat(kMoving, moving ? 1.0f : 0.0f);
}
bool AnimatorParams::IsMoving() {
    return Animator().GetFloat(kMoving) > 0.0f;
}
void AnimatorParams::SetFloat(std::string_view name, float value) {
    Animator().SetFloat(name, value);
}
float AnimatorParams::GetFloat(std::string_view name) {
    return Animator().GetFloat(name);
}
void AnimatorParams::SetTrigger(std::string_view name) {
    Animator().SetTrigger(name);
}
float AnimatorParams::GetSpeed() {
    return Animator().speed();
}
void AnimatorParams::SetSpeed(float speed) {
    Animator().SetSpeed(speed);
}

void AnimatorParams::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("FlipWithX", FlipWithX);
}

} // namespace gloamwick

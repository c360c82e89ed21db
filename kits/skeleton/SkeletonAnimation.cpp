/*
 * Drives a skeleton from an animation state held by the component. Initialisation creates the
 * state and poses the first frame; after that each Update advances the state, applies it to the
 * skeleton and only then works out the bones' world values, which would otherwise lag behind the
 * new pose.
 */
#include "kits/skeleton/SkeletonAnimation.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "kits/skeleton/Animation.h"
#include "kits/skeleton/AnimationState.h"
#include "kits/skeleton/Skeleton.h"
#include "kits/skeleton/SkeletonData.h"

namespace skeleton {

GLOAMWICK_CLASS(SkeletonAnimation, SkeletonRenderer) {}

SkeletonAnimation::SkeletonAnimation() = default;
SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::OnInitialized() {
    state_ = std::make_unique<AnimationState>(skeletonDataAsset());
    if (animationName_.empty()) return;
    // A name the data lacks is logged rather than thrown on, and the state stays in place for a
    // later SetAnimationName.
    try {
        state_->SetAnimation(0, animationName_, loop_);
        state_->Apply(*skeleton());
        skeleton()->UpdateWorldTransform();
    } catch (const std::invalid_argument& e) {
        engine::Debug::LogError("Skeleton on \"" + gameObject()->name() + "\": " + e.what());
    }
}

const std::string& SkeletonAnimation::AnimationName() const {
    // Returned by reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    if (!state_) return animationName_;
    const TrackEntry* entry = state_->GetCurrent(0);
    return entry != nullptr ? entry->Animation().Name() : none;
}

void SkeletonAnimation::SetAnimationName(std::string_view name) {
    if (!state_) {
        animationName_ = std::string(name);
        return;
    }
    // Naming the current animation again returns early, even if the loop flag has changed since.
    if (AnimationName() == name) return;
    if (name.empty())
        state_->ClearTrack(0);
    else
        state_->SetAnimation(0, name, loop_);
    // Stored last: if SetAnimation throws, the old name stays.
    animationName_ = std::string(name);
}

void SkeletonAnimation::Update() {
    if (!state_ || !valid()) return;
    state_->Update(engine::Time::deltaTime() * timeScale_);
    state_->Apply(*skeleton());
    skeleton()->UpdateWorldTransform();
}

void SkeletonAnimation::VisitFields(engine::FieldVisitor& v) {
    SkeletonRenderer::VisitFields(v);
    v.Field("animationName", animationName_);
    v.Field("loop", loop_);
    v.Field("timeScale", timeScale_);
}

} // namespace skeleton

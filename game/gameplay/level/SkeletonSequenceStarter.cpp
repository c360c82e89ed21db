/*
 * Once begun, a coroutine polls the skeleton's track 0 and, when the wait ends, does the whole
 * hand-over in one go: animation, player's pose, camera. Each of these steps is skipped by itself
 * when its object is missing, so a level without a follow camera still gets the first two. The
 * camera tween runs on after the coroutine has ended.
 */
#include "game/gameplay/level/SkeletonSequenceStarter.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "game/gameplay/player/PlayerController.h"
#include "kits/camera/FollowCamera.h"
#include "kits/skeleton/Animation.h"
#include "kits/skeleton/AnimationState.h"
#include "kits/skeleton/SkeletonAnimation.h"
#include "kits/tween/DOTween.h"

namespace gloamwick {

GLOAMWICK_CLASS(SkeletonSequenceStarter, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(Begin);
}

void SkeletonSequenceStarter::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Skeleton", Skeleton);
    v.Field("NextAnimation", NextAnimation);
    v.Field("TweenEnd", TweenEnd);
    v.Field("TweenDuration", TweenDuration);
}

void SkeletonSequenceStarter::Begin() {
    if (!Skeleton)
        throw engine::NullReferenceException("SkeletonSequenceStarter '" + name() + "' has no skeleton");
    StartCoroutine(Sequence());
}

engine::Coroutine SkeletonSequenceStarter::Sequence() {
    const engine::Ref<skeleton::SkeletonAnimation> look = Skeleton;
    // Played through: a single pass ended, a loop finished a pass, or the track went empty.
    co_await engine::WaitUntil([look] {
        // The reference is resolved again at each poll; a skeleton that has gone ends the wait
        // instead of stalling the sequence.
        const skeleton::SkeletonAnimation* animation = look.get();
        if (animation == nullptr || animation->state() == nullptr) return true;
        const skeleton::TrackEntry* entry = animation->state()->GetCurrent(0);
        // For a looping clip of 2 seconds, a Time of 1.9 keeps waiting and 2.1 goes on.
        return entry == nullptr || entry->IsComplete() || entry->Time() >= entry->Animation().Duration();
    });
    if (skeleton::SkeletonAnimation* animation = Skeleton.get()) animation->SetAnimationName(NextAnimation);
    if (PlayerController* player = engine::Object::FindObjectOfType<PlayerController>()) player->PlayPose();
    if (camerakit::FollowCamera* camera = engine::Object::FindObjectOfType<camerakit::FollowCamera>()) {
        const engine::Ref<camerakit::FollowCamera> follow(camera);
        // Set before the tween is made, so that the getter hands it 0 as its starting value.
        camera->TargetWeight = 0.0f;
        // Both lambdas test the reference at each call, because the camera may be destroyed while
        // the tween runs.
        tweenkit::DOTween::To([follow] { return follow ? follow->TargetWeight : 0.0f; },
                              [follow](float weight) {
                                  if (camerakit::FollowCamera* c = follow.get()) c->TargetWeight = weight;
                              },
                              TweenEnd, TweenDuration)
            .SetTarget(camera);
    }
}

} // namespace gloamwick

/*
 * Stretches an animation to a requested time through the animator's speed.
 */
#include "game/gameplay/level/TimedAnimation.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"

namespace gloamwick {

GLOAMWICK_CLASS(TimedAnimation, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(RaiseFinished);
}

void TimedAnimation::Awake() {
    Animator = GetComponent<engine::Animator>();
}

void TimedAnimation::Play(float seconds) {
    // Four seconds give a speed of 0.25. Awake must have found the animator before this runs.
    Animator->SetSpeed(seconds <= 0.0f ? 1.0f : 1.0f / seconds);
    Animator->SetTrigger(kStartTrigger);
}

} // namespace gloamwick

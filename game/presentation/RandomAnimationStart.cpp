/*
 * Moves the current track entry to a random time once, at start.
 */
#include "game/presentation/RandomAnimationStart.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/math/Random.h"
#include "kits/skeleton/Animation.h"
#include "kits/skeleton/AnimationState.h"
#include "kits/skeleton/SkeletonAnimation.h"

namespace gloamwick {

GLOAMWICK_CLASS(RandomAnimationStart, engine::MonoBehaviour) {}

void RandomAnimationStart::Start() {
    // Without a component, state or entry on track 0, nothing is moved.
    if (const skeleton::SkeletonAnimation* animation = GetComponent<skeleton::SkeletonAnimation>())
        if (skeleton::AnimationState* state = animation->state())
            if (skeleton::TrackEntry* entry = state->GetCurrent(0))
                entry->SetTime(engine::Random::Range(0.0f, entry->Animation().Duration()));
    // Removes only this component, not its object, and does so even when no entry was found.
    engine::Object::Destroy(this);
}

} // namespace gloamwick

/*
 * Declares the variable types that the guards' graphs bind to and implements the helpers their
 * tasks share. A null clip from RandomClip can go straight to PlaySound, which then leaves the
 * source's clip as it is.
 */
#include "game/guards/tasks/TaskTypes.h"

#include "engine/math/Random.h"
#include "game/core/ISfxPlayer.h"
#include "game/core/PersistentService.h"
#include "game/gameplay/motion/GridPathMover.h"
#include "game/guards/VisionSensor.h"
#include "kits/behaviour/Blackboard.h"
#include "kits/behaviour/GraphOwner.h"

namespace gloamwick {

using engine::AudioSource;
GLOAMWICK_OBJECT_VARIABLE(GameEntity);
GLOAMWICK_OBJECT_VARIABLE(AudioSource);
GLOAMWICK_OBJECT_VARIABLE(VisionSensor);
GLOAMWICK_ENUM_VARIABLE(FacingDirection);
GLOAMWICK_ENUM_VARIABLE(CharacterAnimation);

std::string CurrentStateName(const GridPathMover& mover) {
    return mover.StateName();
}

GameEntity* EntityOn(engine::GameObject& object) {
    if (GameEntity* own = object.GetComponent<GameEntity>()) return own;
    return object.GetComponentInChildren<GameEntity>();
}

bool Qualifies(const GameEntity* entity, const GameEntity* floor) {
    if (GameEntity::IsMissing(entity) || !entity->IsActive()) return false;
    // Equal ranks pass: with a floor of rank 2, an entity of rank 2 or 3 qualifies and one of rank
    // 1 does not.
    return floor == nullptr || entity->Rank >= floor->Rank;
}

AudioClipPtr RandomClip(const AudioClipArray& clips) {
    if (clips.empty()) return nullptr;
    // The upper bound is exclusive, so three clips give index 0, 1 or 2.
    return clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

void PlaySound(engine::AudioSource& source, const AudioClipPtr& clip, float delay) {
    // The clip stays set on the source, so a later call without a clip plays it again.
    if (clip) source.SetClip(clip);
    if (ISfxPlayer* audio = PersistentService<ISfxPlayer>()) {
        audio->PlayEmitterOf(source.gameObject(), true, delay);
        return;
    }
    if (delay > 0.0f)
        source.PlayDelayed(delay);
    else
        source.Play();
}

} // namespace gloamwick

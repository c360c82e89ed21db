#pragma once
// The blackboard types the guards' tasks bind to, and small helpers every task family shares.
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "game/gameplay/motion/CharacterAnimation.h"
#include "game/gameplay/motion/FacingDirection.h"
#include "game/gameplay/motion/GameEntity.h"
#include "kits/behaviour/Task.h"

#include <string>
#include <vector>

namespace gloamwick {

class GridPathMover;

using EntityRef = engine::Ref<GameEntity>;
using EntityList = std::vector<EntityRef>;
using AudioClipPtr = std::shared_ptr<engine::AudioClip>;
using AudioClipArray = std::vector<AudioClipPtr>;

// The guard's state machine's current state ("" without one).
std::string CurrentStateName(const GridPathMover& mover);
// An entity of the object or its children, or nullptr.
GameEntity* EntityOn(engine::GameObject& object);
// Whether `entity` may be reported against the minimum level `floor` holds: it exists, is active and
// its rank is at least the floor's (any rank without a floor).
bool Qualifies(const GameEntity* entity, const GameEntity* floor);
// One clip of the array, each as likely; none for an empty array.
AudioClipPtr RandomClip(const AudioClipArray& clips);
// Plays `clip` (the source's own clip when none) on a guard's voice or another level source, after
// `delay` seconds: through the audio service and the source's sound emitter, so the player's effect
// volume holds; straight on the source where the game runs without an audio service.
void PlaySound(engine::AudioSource& source, const AudioClipPtr& clip, float delay = 0.0f);

} // namespace gloamwick

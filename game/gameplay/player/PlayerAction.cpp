/*
 * Gives the button actions their common start: waking looks up the animator they share, and the
 * visited data holds whether an action is blocked but not whether it is performing.
 */
#include "game/gameplay/player/PlayerAction.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"

namespace gloamwick {

GLOAMWICK_CLASS(PlayerAction, engine::MonoBehaviour) {}

void PlayerAction::Awake() {
    Animator = gameObject()->GetComponentInChildren<DirectionalSpineAnimator>();
}

void PlayerAction::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Blocked", Blocked);
}

} // namespace gloamwick

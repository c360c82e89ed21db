/*
 * Adds up frame time in Elapsed and starts again from zero whenever GameEvents announces a loaded
 * scene.
 */
#include "game/core/SceneTimer.h"

#include "engine/ClassRegistry.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "game/core/GameEvents.h"

namespace gloamwick {

GLOAMWICK_CLASS(SceneTimer, engine::MonoBehaviour) {}

void SceneTimer::Start() {
    GameEvents::add_SceneLoaded({this, &SceneTimer::Reset});
}

void SceneTimer::OnDestroy() {
    // Must name the same object and method as Start, so that the event does not call a destroyed
    // timer.
    GameEvents::remove_SceneLoaded({this, &SceneTimer::Reset});
}

void SceneTimer::Update() {
    Elapsed += engine::Time::deltaTime();
}

void SceneTimer::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("Elapsed", Elapsed);
}

void SceneTimer::Reset() {
    Elapsed = 0.0f;
}

} // namespace gloamwick

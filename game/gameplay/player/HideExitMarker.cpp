#include "game/gameplay/player/HideExitMarker.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"

namespace gloamwick {

GLOAMWICK_CLASS(HideExitMarker, engine::MonoBehaviour) {}

void HideExitMarker::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Held", Held);
}

} // namespace gloamwick

/*
 * Registers the surface trigger's class with the engine and passes its kind and noise bonus to a
 * field visitor.
 */
#include "game/gameplay/player/SurfaceZone.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"

namespace gloamwick {

GLOAMWICK_CLASS(SurfaceZone, engine::MonoBehaviour) {}

void SurfaceZone::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Kind", Kind);
    v.Field("NoiseBonus", NoiseBonus);
}

} // namespace gloamwick

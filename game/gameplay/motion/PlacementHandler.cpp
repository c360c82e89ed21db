/*
 * Gives derived handlers a base Apply that does nothing, so calling it first costs them nothing,
 * and exposes the Armed flag to field visitors.
 */
#include "game/gameplay/motion/PlacementHandler.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"

namespace gloamwick {

GLOAMWICK_CLASS(PlacementHandler, engine::MonoBehaviour) {}

void PlacementHandler::Apply(engine::GameObject* /*placed*/) {}

void PlacementHandler::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("Armed", Armed);
}

} // namespace gloamwick

#include "game/gameplay/cleaning/CleaningTool.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"

namespace gloamwick {

GLOAMWICK_CLASS(CleaningTool, engine::MonoBehaviour) {}

void CleaningTool::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Active", Active);
}

} // namespace gloamwick

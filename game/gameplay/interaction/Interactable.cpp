#include "game/gameplay/interaction/Interactable.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"

namespace gloamwick {

GLOAMWICK_CLASS(Interactable, engine::MonoBehaviour) {}

void Interactable::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("PromptType", PromptType);
    v.Field("Closed", Closed);
}

} // namespace gloamwick

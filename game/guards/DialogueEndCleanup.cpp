#include "game/guards/DialogueEndCleanup.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "kits/behaviour/GraphOwner.h"

namespace gloamwick {

GLOAMWICK_CLASS(DialogueEndCleanup, engine::MonoBehaviour) {}

void DialogueEndCleanup::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("Controller", Controller);
}

void DialogueEndCleanup::OnEnable() {
    finished_ = behaviour::DialogueTree::OnDialogueFinished().Add(
        [this](behaviour::DialogueTree* tree) { OnDialogueFinished(tree); });
}

void DialogueEndCleanup::OnDisable() {
    behaviour::DialogueTree::OnDialogueFinished().Remove(finished_);
    finished_ = -1;
}

void DialogueEndCleanup::OnDialogueFinished(behaviour::DialogueTree* tree) {
    if (!Controller || tree == nullptr || tree != Controller->behaviour()) return;
    engine::Object::Destroy(Controller->gameObject());
    engine::Object::Destroy(this);
}

} // namespace gloamwick

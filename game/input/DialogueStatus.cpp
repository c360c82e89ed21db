#include "game/input/DialogueStatus.h"

#include "engine/Component.h"
#include "engine/Object.h"

namespace gloamwick {

DialogueStatus* DialogueStatus::Find() {
    return engine::Object::FindObjectOfType<DialogueStatus>();
}

bool DialogueStatus::DialogueRunning() {
    const DialogueStatus* status = Find();
    return status != nullptr && status->IsInDialogue();
}

int DialogueStatus::ContinueAction() {
    const DialogueStatus* status = Find();
    return status != nullptr ? status->DialogueContinueAction() : kDefaultContinueAction;
}

} // namespace gloamwick

#include "game/input/DialogueStatus.h"

#include "engine/Component.h"
#include "engine/Object.h"

namespace gloamwick {

DialogueStatus* DialogueStatus::Find() {
    // Asked every frame by the controls: looked up again only when the scene's objects change.
    static engine::CachedFind<DialogueStatus> found;
    return found.Get();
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

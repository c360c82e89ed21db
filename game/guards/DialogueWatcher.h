#pragma once
#include "engine/MonoBehaviour.h"
#include "game/input/DialogueStatus.h"

namespace gloamwick {

// The scene's one listener to the conversations of the dialogue kit. For now it keeps what the
// controls and the HUD read: whether a conversation runs and which input continues its lines.
class DialogueWatcher final : public engine::MonoBehaviour, public DialogueStatus {
  public:
    // The scene's watcher; searched for again when the stored one is missing or destroyed.
    static DialogueWatcher* Instance();

    // The running conversation's continue action (a GameAction value); it keeps its last value
    // between conversations.
    int ContinueAction = 4;
    bool InDialogue = false;

    bool IsInDialogue() const override { return InDialogue; }
    void SetInDialogue(bool inDialogue) { InDialogue = inDialogue; }
    int DialogueContinueAction() const override { return ContinueAction; }

    void Awake() override;
};

} // namespace gloamwick

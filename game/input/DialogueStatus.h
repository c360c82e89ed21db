#pragma once
#include "game/input/GameAction.h"

namespace gloamwick {

// What the controls need to know of the running conversation: whether one runs and which input
// continues its lines (a GameAction value). The scene's dialogue watcher provides it; a scene without
// one has no conversation.
class DialogueStatus {
  public:
    virtual ~DialogueStatus() = default;
    virtual bool IsInDialogue() const = 0;
    virtual int DialogueContinueAction() const = 0;

    // The continue action when no conversation has set one: the primary action.
    static constexpr int kDefaultContinueAction = static_cast<int>(GameAction::Primary);

    // The provider among the loaded scenes, or nullptr.
    static DialogueStatus* Find();
    // Whether a conversation runs; false without a provider.
    static bool DialogueRunning();
    // The running conversation's continue action; kDefaultContinueAction without a provider.
    static int ContinueAction();
};

} // namespace gloamwick

#pragma once
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "game/core/ActionCode.h"
#include "game/input/DialogueStatus.h"
#include "kits/behaviour/DialogueTree.h"

#include <optional>
#include <string>

namespace gloamwick {

class PlayerAction;

// The scene's one listener to the conversations of the dialogue kit. For the trees of the game's own
// kind (a conversation) it marks the game as in a dialogue, tells the hub, counts the speaker for the
// progress record, shows each line in the speaker's bubble with a continue prompt, waits for the
// player's continue input and, at the end, gives the on-screen controls back as the conversation asks.
class DialogueWatcher final : public engine::MonoBehaviour, public DialogueStatus {
  public:
    // The blackboard variables of a conversation's tree: its kind (2 is a conversation the watcher
    // runs) and its continue action.
    static constexpr const char* KindVariableName = "DialogueKind";
    static constexpr const char* ContinueActionVariableName = "ContinueAction";
    // A line without an anchor of its own puts this actor's bubble at anchor 3.
    static constexpr const char* DefaultAnchorActorName = "Brannock";
    // The kind of a conversation.
    static constexpr int kConversationKind = 2;
    // How long a continue waits before the line moves on (scaled time).
    static constexpr float kContinueDelay = 0.2f;
    // How many columns of text a bubble line holds.
    static constexpr int kBubbleColumns = 36;
    // The continue prompt's icon: a square of this many canvas units.
    static constexpr float kPromptIconSize = 50.0f;

    // The scene's watcher; searched for again when the stored one is missing or destroyed.
    static DialogueWatcher* Instance();

    // ---- fields, in declaration order ---------------------------------------------------------
    // The line that waits for the player's continue.
    std::optional<behaviour::SubtitlesRequestInfo> CurrentRequest;
    // The running conversation's continue action (a GameAction value); it keeps its last value
    // between conversations.
    int ContinueAction = 4;
    bool WaitingForContinue = false;
    // An action was pressed this frame: a tap in the same frame does not continue as well.
    bool PressedThisFrame = false;
    engine::CoroutineHandle ContinueRoutine;
    // While this player action performs, taps do not continue.
    engine::Ref<PlayerAction> BlockingAction;
    bool InDialogue = false;

    bool IsInDialogue() const override { return InDialogue; }
    void SetInDialogue(bool inDialogue) { InDialogue = inDialogue; }
    int DialogueContinueAction() const override { return ContinueAction; }
    bool IsContinuing() const { return ContinueRoutine.isRunning(); }

    // Stops the talk of the tree's first actor (the trigger's area closed).
    static void StopFirstActorTalking(behaviour::DialogueTree* tree);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnDialogueStarted(behaviour::DialogueTree* tree);
    void OnDialogueFinished(behaviour::DialogueTree* tree);
    void OnSubtitlesRequest(const behaviour::SubtitlesRequestInfo& request, int kind);
    void OnActionPressed(ActionCode action);
    void OnInputTypeChanged(int inputSource);
    void UpdateContinuePrompt();

    // Sets the dialogue kit's kind variable and its key lookup in the dialogue table.
    static void InstallDialogueHooks();

  private:
    void Subscribe(bool waiting);
    void StartContinue();
    engine::Coroutine ContinueAfterDelay();

    int started_ = -1, finished_ = -1, subtitles_ = -1;
    bool waitHandlers_ = false;
};

} // namespace gloamwick

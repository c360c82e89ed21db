#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "kits/behaviour/DialogueTree.h"

namespace engine {
class Animator;
class TextMesh;
} // namespace engine

namespace gloamwick {

class DialogueBubble;

// A speaker of the conversations: its talk drives its animator and its speech bubble, and it hands
// the dialogue watcher the bubble's text and the continue prompt's label.
class DialogueActor final : public engine::MonoBehaviour, public behaviour::IDialogueActor {
  public:
    // The animator parameters of talking: how (0 a plain line, -1 a conversation line) and whether.
    static constexpr const char* TalkFloatName = behaviour::IDialogueActor::kTalkFloatName;
    static constexpr const char* TalkBoolName = behaviour::IDialogueActor::kTalkBoolName;

    // ---- fields, in declaration order ---------------------------------------------------------
    engine::Ref<engine::Animator> Animator;
    engine::Color DialogueColor = engine::Color(1, 1, 1, 1);
    // The text of the bubble, and the label inside the continue prompt (its parent is the prompt).
    engine::Ref<engine::TextMesh> BubbleLabel;
    engine::Ref<engine::TextMesh> PromptLabel;
    // Found among the children at start.
    engine::Ref<DialogueBubble> Bubble;

    std::string actorName() const override;
    engine::Transform* actorTransform() const override;
    engine::Color dialogueColor() const override { return DialogueColor; }
    engine::TextMesh* bubbleLabel() const { return BubbleLabel.get(); }
    engine::TextMesh* promptLabel() const { return PromptLabel.get(); }
    void StartTalking(int anchor, float talkValue) override;
    void StopTalking() override;

    void Awake() override;
    void Start() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

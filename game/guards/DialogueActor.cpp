/*
 * Turns a line's start and end into changes on the speaker's bubble and animator, either of which
 * may be missing. Awake and Start share one lookup, which takes the bubble from the children and
 * the two labels from the bubble.
 */
#include "game/guards/DialogueActor.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/animation/Animator.h"
#include "engine/rendering/TextMesh.h"
#include "game/guards/DialogueBubble.h"

namespace gloamwick {

GLOAMWICK_CLASS(DialogueActor, engine::MonoBehaviour, behaviour::IDialogueActor) {
    GLOAMWICK_METHOD(StopTalking);
}

void DialogueActor::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("Animator", Animator);
    visitor.Field("DialogueColor", DialogueColor);
    visitor.Field("BubbleLabel", BubbleLabel);
    visitor.Field("PromptLabel", PromptLabel);
}

std::string DialogueActor::actorName() const {
    return gameObject()->name();
}

engine::Transform* DialogueActor::actorTransform() const {
    return transform();
}

void DialogueActor::Awake() {
    Start();
}

void DialogueActor::Start() {
    // Only empty references are filled, so labels set on the actor win over the bubble's, and the
    // second run changes nothing already found.
    if (!Bubble) Bubble = GetComponentInChildren<DialogueBubble>(true);
    // A bubble from its prefab brings its own labels.
    if (Bubble && !BubbleLabel) BubbleLabel = Bubble->Line;
    if (Bubble && !PromptLabel) PromptLabel = Bubble->PromptLabel;
}

void DialogueActor::StartTalking(int anchor, float talkValue) {
    if (Bubble) Bubble->SetAnchor(anchor);
    if (Animator) {
        Animator->SetFloat(TalkFloatName, talkValue);
        Animator->SetBool(TalkBoolName, true);
    }
}

void DialogueActor::StopTalking() {
    if (Bubble) Bubble->Release();
    // The float keeps the last line's value until the next StartTalking.
    if (Animator) Animator->SetBool(TalkBoolName, false);
}

} // namespace gloamwick

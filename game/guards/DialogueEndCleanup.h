#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace behaviour {
class DialogueTree;
class DialogueTreeController;
} // namespace behaviour

namespace gloamwick {

class HidingSpot;

// Removes a scripted conversation's object from the scene once that conversation has run, and then
// itself. Conversations of other controllers leave it in place. Until then, a hiding spot the player
// enters or leaves is switched back on (its interactable and collider), so that a scripted scene that
// closed the spot does not leave it closed.
class DialogueEndCleanup final : public engine::MonoBehaviour {
  public:
    engine::Ref<behaviour::DialogueTreeController> Controller;

    void OnEnable() override;
    void OnDisable() override;
    void OnDialogueFinished(behaviour::DialogueTree* tree);
    void OnHidingChanged(bool hidden, HidingSpot* spot);

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    int finished_ = -1;
};

} // namespace gloamwick

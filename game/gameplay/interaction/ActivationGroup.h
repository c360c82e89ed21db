#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace gloamwick {

class Interactable;

// One end of a passage: it knows the other end's interactable, where the player comes out at this
// end, and which behaviours a use switches. The level content's event bindings call its operations.
class ActivationGroup : public engine::MonoBehaviour {
  public:
    // The other end's interactable.
    engine::Ref<Interactable> Target;
    // Added to the group's position to give the arrival point at this end.
    engine::Vector3 ExitOffset;
    std::vector<engine::Ref<engine::Behaviour>> EnableOnUse;
    std::vector<engine::Ref<engine::Behaviour>> DisableOnUse;

    void Start() override;
    void HighlightTarget();
    void UnhighlightTarget();
    void ToggleBehaviours();
    engine::Vector3 ExitPosition() const;
    // Sends the player to the other end (locked until he arrives).
    void Teleport();

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

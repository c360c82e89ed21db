#pragma once
#include "engine/Ref.h"
#include "game/gameplay/interaction/Interactable.h"

namespace gloamwick {

class ActivationGroup;

// One end of a passage (prompt type 6): it highlights the other end together with itself.
class LinkedInteractable : public Interactable {
  public:
    engine::Ref<ActivationGroup> Group;

    void Start() override;

  protected:
    void OnHighlightChanged(bool on) override;
};

} // namespace gloamwick

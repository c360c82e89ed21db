#pragma once
#include "game/gameplay/interaction/Interactable.h"

namespace gloamwick {

// An interactable offered only while the player carries something (a container): it starts out of
// offer and follows the carry state.
class CarryInteractable : public Interactable {
  public:
    void Start() override;
    void Refresh() override;
    bool ShowPrompt(bool force) override;
    void OnCameraTransitionOut() override;
};

} // namespace gloamwick

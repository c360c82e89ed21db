#pragma once
#include "engine/Ref.h"
#include "game/gameplay/player/PlayerAction.h"

namespace gloamwick {

class PlayerController;

// The clean button: holding it puts the player into his cleaning state. Entering the camera view or a
// conversation ends cleaning as if the button were let go.
class CleanAction : public PlayerAction {
  public:
    engine::Ref<PlayerController> Controller;

    void Awake() override;
    void OnDestroy() override;
    void MarkPerforming() override { Perform(); }
    void ClearPerforming() override { Stop(); }

    void Perform();
    void Stop();

  private:
    bool subscribed_ = false;
};

} // namespace gloamwick

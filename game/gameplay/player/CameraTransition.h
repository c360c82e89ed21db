#pragma once
#include "engine/physics2d/LayerMask.h"
#include "game/gameplay/player/PlayerAction.h"

namespace gloamwick {

// The camera-view button: while held, the view of the whole level is open and the player stands
// still. The view itself (the camera's move out and back, its culling mask, the on-screen controls'
// fade) comes with the camera issue; until then the view opens and closes at once.
class CameraTransition : public PlayerAction {
  public:
    // Game time at which the view opened; 0 when none. The dispatcher books and resets it.
    float StartTime = 0.0f;
    // The culling mask the camera gets while the view is shown.
    engine::LayerMask ViewLayers;
    bool ViewOpen = false;

    void MarkPerforming() override { Perform(); }
    void ClearPerforming() override { Stop(); }
    void Perform();
    // Closes the view (kind 0: the player let go of the button).
    void Play(int kind);
    void Stop();
    void OnViewClosed();

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

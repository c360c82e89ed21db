#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace gloamwick {

class HidingSpot;

// Where the player comes out of a hiding spot: a child of the player, shown while he hides. It starts
// on the spot's exit nearest to him and follows the stick over the spot's enabled exits. A spot
// without any exit leaves it on the player, so he comes out where he went in.
class HideExitMarker : public engine::MonoBehaviour {
  public:
    // Set by the camera view while it holds the player stopped: the marker does not follow the stick
    // and leaving a spot keeps him stopped.
    bool Held = false;
    // The spot of the last hiding change.
    engine::Ref<HidingSpot> Spot;

    void Awake() override;
    void OnDestroy() override;
    void OnHidingChanged(bool hidden, HidingSpot* spot);
    void OnMoveDirectionUpdated();

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    bool followingStick_ = false;
    void FollowStick(bool follow);
};

} // namespace gloamwick

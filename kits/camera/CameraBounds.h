#pragma once
#include "engine/math/Rect.h"
#include "kits/camera/CameraBehaviour.h"

namespace camerakit {

// The level's camera area: keeps the camera's view inside Bounds. A view wider (or taller) than the
// bounds is centred on them along that axis.
class CameraBounds : public CameraBehaviour {
  public:
    engine::Rect Bounds;

    engine::Vector2 Contribution(const FollowCamera& camera, engine::Vector2 aim) override;
    // The centre of the view of that size and aspect that `Bounds` lets closest to `aim`.
    engine::Vector2 Confine(engine::Vector2 aim, float orthographicSize, float aspect) const;

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace camerakit

#pragma once
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"

#include <optional>

namespace gloamwick {

// A trigger area of the level that eases the camera to its own size while the player is inside and
// back to the size he came in with when he leaves.
class CameraZoomZone : public engine::MonoBehaviour {
  public:
    float ZoomDuration = 0.7f;
    // The camera follows without smoothing while it zooms.
    bool SuspendSmoothing = false;
    float ZoneSize = 3.0f;
    float SizeBefore = 0.0f;

    // 1 − (t / d − 1)⁴: fast at first, settling slowly.
    static float EaseOutQuart(float t, float d);

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void OnDisable() override;

    engine::Coroutine ZoomRoutine(float targetSize);
    bool IsZooming() const { return zooming_; }

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    void StartZoom(float targetSize);
    void RestoreSmoothing();

    // The follow camera's smoothing mode from before the visit's first zoom, held until a zoom
    // runs to its end: a zoom cut short must not save the suspended mode as the one to restore.
    std::optional<int> savedMode_;
    bool zooming_ = false;
};

} // namespace gloamwick

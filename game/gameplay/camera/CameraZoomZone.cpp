#include "game/gameplay/camera/CameraZoomZone.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "game/gameplay/camera/CameraKit.h"

namespace gloamwick {

GLOAMWICK_CLASS(CameraZoomZone, engine::MonoBehaviour) {}

float CameraZoomZone::EaseOutQuart(float t, float d) {
    const float u = t / d - 1.0f;
    return 1.0f - u * u * u * u;
}

void CameraZoomZone::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other == nullptr || !other->CompareTag(CameraKit::kPlayerTag)) return;
    CameraKit* kit = CameraKit::get_Instance();
    if (kit == nullptr) return;
    // Back in before the zoom out ended: the size to return to stays the one from before the zone,
    // and the zoom out gives way to the zoom in.
    if (!zooming_) SizeBefore = kit->orthographicSize();
    StartZoom(ZoneSize);
}

void CameraZoomZone::OnTriggerExit2D(engine::Collider2D* other) {
    if (other == nullptr || !other->CompareTag(CameraKit::kPlayerTag)) return;
    StartZoom(SizeBefore);
}

void CameraZoomZone::OnDisable() {
    // A zone switched off mid-zoom hands the camera its smoothing back.
    if (zooming_) {
        StopAllCoroutines();
        zooming_ = false;
        RestoreSmoothing();
    }
}

void CameraZoomZone::StartZoom(float targetSize) {
    StopAllCoroutines(); // one zoom at a time
    zooming_ = false;
    StartCoroutine(ZoomRoutine(targetSize));
}

void CameraZoomZone::RestoreSmoothing() {
    if (!savedMode_) return;
    if (CameraKit* kit = CameraKit::get_Instance()) kit->SmoothingMode = *savedMode_;
    savedMode_.reset();
}

engine::Coroutine CameraZoomZone::ZoomRoutine(float targetSize) {
    engine::Ref<CameraKit> kit(CameraKit::get_Instance());
    if (!kit) co_return;
    zooming_ = true;
    if (!savedMode_) savedMode_ = kit->SmoothingMode;
    if (SuspendSmoothing) kit->SmoothingMode = camerakit::FollowCamera::kNone;
    const float start = kit->orthographicSize();
    float elapsed = 0.0f;
    while (elapsed <= ZoomDuration) {
        if (!kit) co_return;
        kit->SetOrthographicSize(start + (targetSize - start) * EaseOutQuart(elapsed, ZoomDuration));
        elapsed += engine::Time::deltaTime();
        co_yield nullptr;
    }
    zooming_ = false;
    RestoreSmoothing();
}

void CameraZoomZone::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("ZoomDuration", ZoomDuration);
    v.Field("SuspendSmoothing", SuspendSmoothing);
    v.Field("ZoneSize", ZoneSize);
    v.Field("SizeBefore", SizeBefore);
}

} // namespace gloamwick

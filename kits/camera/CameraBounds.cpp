/*
 * Turns a rectangle into a correction for a follow camera's aim. Contribution reads the view size
 * from the camera, Confine finds the nearest allowed centre one axis at a time, and the difference
 * between that and the aim goes back as the offset.
 */
#include "kits/camera/CameraBounds.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/rendering/Camera.h"
#include "kits/camera/FollowCamera.h"

#include <algorithm>

namespace camerakit {

GLOAMWICK_CLASS(CameraBehaviour, engine::MonoBehaviour) {}
GLOAMWICK_CLASS(CameraBounds, CameraBehaviour) {}

namespace {
float ConfineAxis(float aim, float min, float max, float halfView) {
    // Handling the large view first also keeps the clamp's low limit below its high one, which
    // std::clamp requires. With bounds from 0 to 10 and a half view of 4, the centre stays between
    // 4 and 6.
    if (max - min <= 2.0f * halfView) return (min + max) * 0.5f;
    return std::clamp(aim, min + halfView, max - halfView);
}
} // namespace

engine::Vector2 CameraBounds::Confine(engine::Vector2 aim, float orthographicSize, float aspect) const {
    // Authored bounds may have a negative height (drawn downwards); take the box they span.
    const float yMin = std::min(Bounds.y, Bounds.y + Bounds.height);
    const float yMax = std::max(Bounds.y, Bounds.y + Bounds.height);
    const float xMin = std::min(Bounds.x, Bounds.x + Bounds.width);
    const float xMax = std::max(Bounds.x, Bounds.x + Bounds.width);
    return {ConfineAxis(aim.x, xMin, xMax, orthographicSize * aspect),
            ConfineAxis(aim.y, yMin, yMax, orthographicSize)};
}

engine::Vector2 CameraBounds::Contribution(const FollowCamera& camera, engine::Vector2 aim) {
    const engine::Camera* view = camera.camera();
    if (view == nullptr) return {};
    return Confine(aim, view->orthographicSize(), view->aspect()) - aim;
}

void CameraBounds::VisitFields(engine::FieldVisitor& v) {
    CameraBehaviour::VisitFields(v);
    v.Field("Bounds", Bounds);
}

} // namespace camerakit

/*
 * Maps world points to the viewport and the screen and back for an orthographic camera, and enters
 * the camera in RenderSystem's list while it is enabled. The visible box is 2 * orthographicSize
 * high, that times the screen's aspect wide, and centred on the transform. A world point goes
 * through camera space, then the viewport, then pixels; the way back undoes the same steps in
 * reverse.
 */
#include "engine/rendering/Camera.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/rendering/RenderSystem.h"
#include "engine/rendering/Screen.h"

#include <algorithm>

namespace engine {

GLOAMWICK_CLASS(Camera, Behaviour) {}

Camera* Camera::main() {
    // Asked for every frame: the list keeps its capacity.
    static std::vector<Camera*> cameras;
    RenderSystem::CamerasInOrder(cameras);
    for (Camera* camera : cameras)
        if (camera->gameObject()->CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    return RenderSystem::camerasInOrder();
}

// Both sides are cast before dividing, since integer division would turn 1920 / 1080 into 1.
float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}
int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

// Null and effects already listed are ignored, so an effect added twice keeps its first place and
// one removal is enough.
void Camera::AddImageEffect(ImageEffect* effect) {
    if (effect != nullptr &&
        std::find(imageEffects_.begin(), imageEffects_.end(), effect) == imageEffects_.end())
        imageEffects_.push_back(effect);
}

void Camera::RemoveImageEffect(ImageEffect* effect) {
    std::erase(imageEffects_, effect);
}

// Unit scale keeps a scaled object from changing what its camera sees; ViewportToWorldPoint builds
// the same matrix, uninverted.
Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3(1, 1, 1)).inverse();
}

// With orthographicSize 5 and aspect 2 the box is 20 by 10, so camera-space (5, 2.5) gives (0.75,
// 0.75).
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 local = worldToCameraMatrix().MultiplyPoint(world);
    const float height = 2.0f * orthographicSize_;
    const float width = height * aspect();
    return {local.x / width + 0.5f, local.y / height + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float height = 2.0f * orthographicSize_;
    const float width = height * aspect();
    const Vector3 local((viewport.x - 0.5f) * width, (viewport.y - 0.5f) * height, viewport.z);
    const Transform* t = transform();
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3(1, 1, 1)).MultiplyPoint(local);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(Vector3(screen.x / static_cast<float>(pixelWidth()),
                                        screen.y / static_cast<float>(pixelHeight()), screen.z));
}

void Camera::OnEnable() {
    RenderSystem::Register(*this);
}
void Camera::OnDisable() {
    RenderSystem::Unregister(*this);
}

void Camera::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("orthographicSize", orthographicSize_);
    v.Field("cullingMask", cullingMask_);
    v.Field("backgroundColor", backgroundColor_);
    v.Field("depth", depth_);
    v.Field("clearFlags", clearFlags_);
}

Vector2 CameraView::WorldToPixel(const Vector3& world) const {
    const Vector3 local = worldToCamera.MultiplyPoint(world);
    const float height = 2.0f * orthographicSize;
    const float width = height * aspect;
    return {(local.x / width + 0.5f) * static_cast<float>(pixelWidth),
            (0.5f - local.y / height) * static_cast<float>(pixelHeight)};
}

} // namespace engine

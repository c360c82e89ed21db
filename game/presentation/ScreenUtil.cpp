/*
 * Converts between screen pixels and world units through a camera, and adds small stateless
 * helpers for rectangles, chance, animator triggers and layer masks. The mouse, flat and snapping
 * conversions look up the main camera anew on every call and throw when the scene has none.
 * Functions handed a camera use that one, though CameraWorldSize still takes the aspect from the
 * main camera.
 */
#include "game/presentation/ScreenUtil.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/rendering/Camera.h"

#include <cmath>

namespace gloamwick {

namespace {

engine::Camera& Main() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) throw engine::NullReferenceException("ScreenUtil: the scene has no main camera");
    return *camera;
}

// Gives the projection its distance from the camera to the z = 0 plane: a camera at z -10 yields
// 10.
float Depth(const engine::Camera& camera) {
    return std::fabs(camera.transform()->position().z);
}

} // namespace

engine::Vector3 ScreenUtil::MouseWorldPosition() {
    engine::Camera& camera = Main();
    const engine::Vector3 mouse = engine::Input::mousePosition();
    return camera.ScreenToWorldPoint({mouse.x, mouse.y, Depth(camera)});
}

engine::Vector2 ScreenUtil::MouseWorldPosition2D() {
    const engine::Vector3 p = MouseWorldPosition();
    return {p.x, p.y};
}

engine::Vector3 ScreenUtil::ScreenToWorldFlat(float x, float y) {
    engine::Camera& camera = Main();
    engine::Vector3 p = camera.ScreenToWorldPoint({x, y, Depth(camera)});
    // Pins z to exactly 0, whatever depth the projection gave back.
    p.z = 0.0f;
    return p;
}

// The two points may be any opposite corners: (5, 1) and (2, 4) give x 2, y 1, width 3, height 3,
// so the size is never negative.
engine::Rect ScreenUtil::RectFromPoints(float x1, float y1, float x2, float y2) {
    return {std::fmin(x1, x2), std::fmin(y1, y2), std::fabs(x1 - x2), std::fabs(y1 - y2)};
}

void ScreenUtil::SetTriggerUnlessInState(engine::Animator* animator, std::string_view stateName,
                                         std::string_view triggerName) {
    if (animator == nullptr) throw engine::NullReferenceException("ScreenUtil: no animator");
    if (!animator->GetCurrentAnimatorStateInfo(0).IsName(stateName)) animator->SetTrigger(triggerName);
}

bool ScreenUtil::Chance(float percent) {
    // Both ends are settled before the draw, so 100 stays certain even if the draw were to return
    // its upper end.
    if (percent >= 100.0f) return true;
    if (percent <= 0.0f) return false;
    // A float draw: a whole-number draw compared with <= would make 0.5 % a one-in-a-hundred
    // chance and 99.5 % a certainty.
    return engine::Random::Range(0.0f, 100.0f) < percent;
}

engine::Vector3 ScreenUtil::SnapToPixel(engine::Vector3 point) {
    engine::Camera& camera = Main();
    engine::Vector3 screen = camera.WorldToScreenPoint(point);
    screen.x = engine::Mathf::Round(screen.x);
    screen.y = engine::Mathf::Round(screen.y);
    // screen.z is left unrounded, because it carries the point's depth back into the world.
    return camera.ScreenToWorldPoint(screen);
}

void ScreenUtil::FlipY(engine::Transform* transform) {
    engine::Vector3 euler = transform->localEulerAngles();
    euler.y += 180.0f;
    transform->SetLocalEulerAngles(euler);
}

engine::Vector2 ScreenUtil::CameraWorldSize(engine::Camera* camera) {
    const float size = camera->orthographicSize();
    // The orthographic size is half the visible height: size 5 at aspect 1.6 gives 16 by 10.
    return {size * Main().aspect() * 2.0f, size * 2.0f};
}

bool ScreenUtil::IsOnScreen(engine::Camera* camera, engine::Vector2 point, float margin) {
    const engine::Vector3 s = camera->WorldToScreenPoint({point.x, point.y, 0.0f});
    // Projecting a corner turns the margin into pixels. With 100 pixels per unit, a margin of 0.5
    // gives r = 50, so a point at pixel x -40 still counts and one at -50 does not.
    const engine::Vector3 corner = camera->WorldToScreenPoint({point.x - margin, point.y - margin, 0.0f});
    const float r = std::fabs(s.x - corner.x);
    return s.x + r > 0.0f && s.y + r > 0.0f && s.x - r < static_cast<float>(camera->pixelWidth()) &&
           s.y - r < static_cast<float>(camera->pixelHeight());
}

// Masking the layer with 31 keeps the shift within the width of the integer; layer 8 matches a
// mask containing 256.
bool ScreenUtil::IsInLayerMask(engine::GameObject* object, int mask) {
    // Tested against zero, not "greater than": layer 31's bit is the sign bit.
    return (static_cast<unsigned>(mask) & (1u << (object->layer() & 31))) != 0u;
}

} // namespace gloamwick

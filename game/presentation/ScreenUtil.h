#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string_view>

namespace engine {
class Animator;
class Camera;
class GameObject;
class Transform;
} // namespace engine

namespace gloamwick {

// Screen, camera and animation helpers. "The main camera" is the engine's main camera; its depth is
// the absolute world z of that camera. Screen points are pixels from the bottom-left corner.
class ScreenUtil {
  public:
    static engine::Vector3 MouseWorldPosition();
    static engine::Vector2 MouseWorldPosition2D();
    // The world point under a screen point, on the z = 0 plane.
    static engine::Vector3 ScreenToWorldFlat(float x, float y);
    static engine::Rect RectFromPoints(float x1, float y1, float x2, float y2);
    // Sets the trigger unless the animator's current state on layer 0 is the named one.
    static void SetTriggerUnlessInState(engine::Animator* animator, std::string_view stateName,
                                        std::string_view triggerName);
    // True `percent` times in a hundred: 100 and above always, 0 and below never, fractions count.
    static bool Chance(float percent);
    // The point moved to the nearest whole screen pixel (halves to the even pixel), same depth.
    static engine::Vector3 SnapToPixel(engine::Vector3 point);
    // Turns the transform about its local y by half a turn (a sprite's mirror image).
    static void FlipY(engine::Transform* transform);
    // The world width and height the camera shows, with the main camera's aspect.
    static engine::Vector2 CameraWorldSize(engine::Camera* camera);
    // Whether a square of half-size `margin` (world units, measured in pixels along x) around the
    // point overlaps the camera's pixels.
    static bool IsOnScreen(engine::Camera* camera, engine::Vector2 point, float margin);
    static bool IsInLayerMask(engine::GameObject* object, int mask);
};

} // namespace gloamwick

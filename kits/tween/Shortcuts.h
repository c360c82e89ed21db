#pragma once
// The shortcut tweens of engine objects: each makes a tween whose target is the object, so a
// destroyed object's tweens die quietly and DOTween::Kill(object) reaches them. A null object
// throws engine::NullReferenceException.
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "kits/tween/DOTween.h"
#include "kits/tween/Tween.h"

#include <string_view>

namespace engine {
class Transform;
class SpriteRenderer;
class Material;
class Graphic;
class CanvasGroup;
class Camera;
} // namespace engine

namespace tweenkit {

// Transform: world and local position, rotation, scale.
Tween DOMove(engine::Transform* transform, engine::Vector3 endValue, float duration, bool snapping = false);
Tween DOMoveX(engine::Transform* transform, float endValue, float duration, bool snapping = false);
Tween DOMoveY(engine::Transform* transform, float endValue, float duration, bool snapping = false);
Tween DOLocalMove(engine::Transform* transform, engine::Vector3 endValue, float duration,
                  bool snapping = false);
// Euler angles in degrees.
Tween DORotate(engine::Transform* transform, engine::Vector3 endValue, float duration,
               RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(engine::Transform* transform, engine::Vector3 endValue, float duration,
                    RotateMode mode = RotateMode::Fast);
// Turns the transform's forward axis towards a world point (worked out when the tween starts).
Tween DOLookAt(engine::Transform* transform, engine::Vector3 towards, float duration);
Tween DOScale(engine::Transform* transform, engine::Vector3 endValue, float duration);
Tween DOScale(engine::Transform* transform, float endValue, float duration);

// Punches: out from the current value by `punch` and back, `vibrato` swings dying down, the swings
// past the start scaled by `elasticity` (0..1). They end where they started. Local position,
// local Euler angles and local scale.
Tween DOPunchPosition(engine::Transform* transform, engine::Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f, bool snapping = false);
Tween DOPunchRotation(engine::Transform* transform, engine::Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
Tween DOPunchScale(engine::Transform* transform, engine::Vector3 punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);

// Colours and alphas (a fade moves only the alpha).
Tween DOColor(engine::SpriteRenderer* renderer, engine::Color endValue, float duration);
Tween DOFade(engine::SpriteRenderer* renderer, float endValue, float duration);
Tween DOColor(engine::Material* material, engine::Color endValue, float duration);
Tween DOColor(engine::Material* material, engine::Color endValue, std::string_view property, float duration);
Tween DOFade(engine::Material* material, float endValue, float duration);
Tween DOFloat(engine::Material* material, float endValue, std::string_view property, float duration);
Tween DOColor(engine::Graphic* graphic, engine::Color endValue, float duration);
Tween DOFade(engine::Graphic* graphic, float endValue, float duration);
Tween DOFade(engine::CanvasGroup* group, float endValue, float duration);

Tween DOOrthoSize(engine::Camera* camera, float endValue, float duration);

namespace detail {
[[noreturn]] void ThrowNullTarget(std::string_view shortcut);

// One axis (0: x, 1: y) of a rect's anchored position; the other axis is read at each step.
template <int Axis, class Rect>
Tween AnchorAxis(std::string_view name, Rect* rect, float endValue, float duration) {
    if (rect == nullptr) ThrowNullTarget(name);
    engine::Ref<Rect> ref(rect);
    Tween t = DOTween::To([ref] { return ref->anchoredPosition()[Axis]; },
                          [ref](float v) {
                              engine::Vector2 p = ref->anchoredPosition();
                              p[Axis] = v;
                              ref->SetAnchoredPosition(p);
                          },
                          endValue, duration);
    t.SetTarget(rect);
    return t;
}
} // namespace detail

// The anchored position of a rect transform: any engine object with anchoredPosition() and
// SetAnchoredPosition(Vector2). The axis tweens leave the other axis as it is at each step.
template <class Rect> Tween DOAnchorPos(Rect* rect, engine::Vector2 endValue, float duration) {
    if (rect == nullptr) detail::ThrowNullTarget("DOAnchorPos");
    engine::Ref<Rect> ref(rect);
    Tween t = DOTween::To([ref] { return engine::Vector3(ref->anchoredPosition()); },
                          [ref](engine::Vector3 v) { ref->SetAnchoredPosition(engine::Vector2(v.x, v.y)); },
                          engine::Vector3(endValue.x, endValue.y, 0.0f), duration);
    t.SetTarget(rect);
    return t;
}
template <class Rect> Tween DOAnchorPosX(Rect* rect, float endValue, float duration) {
    return detail::AnchorAxis<0>("DOAnchorPosX", rect, endValue, duration);
}
template <class Rect> Tween DOAnchorPosY(Rect* rect, float endValue, float duration) {
    return detail::AnchorAxis<1>("DOAnchorPosY", rect, endValue, duration);
}

} // namespace tweenkit

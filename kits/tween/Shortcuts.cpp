/*
 * Creates the tweens that animate a property of an engine object. Each shortcut describes its
 * tween as a property, a kind of value, an end value and a channel count, and passes these to
 * Make, directly or through Fade, Punch or another overload. Make rejects a null target and gets a
 * core from detail::NewCore. The shortcut then fills in whatever that call does not cover, such as
 * the mask, snapping, rotate mode or material property id, and returns the core's handle. Those
 * fields are set before the caller receives the handle.
 */
#include "kits/tween/Shortcuts.h"

#include "engine/Transform.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "kits/tween/TweenCore.h"

#include <string>

namespace tweenkit {

using detail::Core;
using detail::Kind;
using detail::Property;
using detail::Value;

namespace detail {
// The shortcut's name leads the message, as in "DOMove: the object to tween is null", so the
// failing call can be told from the text. The rect templates in the header call this too, which is
// why it sits outside the unnamed namespace.
void ThrowNullTarget(std::string_view shortcut) {
    throw engine::NullReferenceException(std::string(shortcut) + ": the object to tween is null");
}
} // namespace detail

namespace {

Core* Make(std::string_view name, Property property, Kind kind, const engine::Object* target, Value end,
           int channels, float duration) {
    // The check comes before NewCore, so a null target throws without a core having been requested
    // for it.
    if (target == nullptr) detail::ThrowNullTarget(name);
    return detail::NewCore(property, kind, target, end, channels, duration);
}

// Only the chosen channel gets a meaningful number. Callers must therefore also set a mask with
// that channel's bit, or the other channels would be driven towards values nobody asked for.
Value Axis(int axis, float value) {
    Value v;
    v.v[axis] = value;
    return v;
}

// Bit 3 is the fourth channel, the same index that Fade passes to Axis. The two have to change
// together.
constexpr std::uint8_t kAlpha = 1 << 3;

// A colour tween that moves only the alpha.
Core* Fade(Property property, const engine::Object* target, float endValue, float duration) {
    // Red, green and blue carry no real end value here, so the mask on the next line is what keeps
    // the fade off them.
    Core* c = Make("DOFade", property, Kind::Color, target, Axis(3, endValue), 4, duration);
    c->mask = kAlpha;
    return c;
}

// The value handed over as the end is the punch offset, not a place to arrive at; the punch flag
// marks that difference. Vibrato and elasticity are stored as given, with no range check here.
Core* Punch(std::string_view name, Property property, Kind kind, const engine::Object* transform,
            engine::Vector3 punch, float duration, int vibrato, float elasticity) {
    Core* c = Make(name, property, kind, transform, detail::FromVector(punch), 3, duration);
    c->punch = true;
    c->x->vibrato = vibrato;
    c->x->elasticity = elasticity;
    return c;
}

} // namespace

Tween DOMove(engine::Transform* transform, engine::Vector3 endValue, float duration, bool snapping) {
    Core* c = Make("DOMove", Property::Position, Kind::Vector, transform, detail::FromVector(endValue), 3,
                   duration);
    c->snapping = snapping;
    return c->Handle();
}
Tween DOMoveX(engine::Transform* transform, float endValue, float duration, bool snapping) {
    Core* c = Make("DOMoveX", Property::Position, Kind::Vector, transform, Axis(0, endValue), 3, duration);
    // The tween still has three channels, because the position is a whole vector, but only bit 0
    // is selected. DOMoveX(t, 5, 1) therefore has the end value 5 for x and none for y and z.
    c->mask = 1 << 0;
    c->snapping = snapping;
    return c->Handle();
}
Tween DOMoveY(engine::Transform* transform, float endValue, float duration, bool snapping) {
    Core* c = Make("DOMoveY", Property::Position, Kind::Vector, transform, Axis(1, endValue), 3, duration);
    // Bit 1 matches the index 1 given to Axis above.
    c->mask = 1 << 1;
    c->snapping = snapping;
    return c->Handle();
}
Tween DOLocalMove(engine::Transform* transform, engine::Vector3 endValue, float duration, bool snapping) {
    Core* c = Make("DOLocalMove", Property::LocalPosition, Kind::Vector, transform,
                   detail::FromVector(endValue), 3, duration);
    c->snapping = snapping;
    return c->Handle();
}
Tween DORotate(engine::Transform* transform, engine::Vector3 endValue, float duration, RotateMode mode) {
    Core* c = Make("DORotate", Property::Rotation, Kind::Euler, transform, detail::FromVector(endValue), 3,
                   duration);
    // The mode matters because the end is kept as three angles: from 350 to 10 degrees, Fast turns
    // 20 degrees forward, while FastBeyond360 turns 340 back.
    c->x->rotateMode = mode;
    return c->Handle();
}
Tween DOLocalRotate(engine::Transform* transform, engine::Vector3 endValue, float duration, RotateMode mode) {
    Core* c = Make("DOLocalRotate", Property::LocalRotation, Kind::Euler, transform,
                   detail::FromVector(endValue), 3, duration);
    c->x->rotateMode = mode;
    return c->Handle();
}
Tween DOLookAt(engine::Transform* transform, engine::Vector3 towards, float duration) {
    Core* c = Make("DOLookAt", Property::Rotation, Kind::Rotation, transform, detail::FromVector(towards), 4,
                   duration);
    // The flag tells that the stored end value is a world point and not yet a rotation. The tween
    // has four channels although the point fills three, since it runs on a rotation.
    c->x->lookAt = true;
    return c->Handle();
}
Tween DOScale(engine::Transform* transform, engine::Vector3 endValue, float duration) {
    return Make("DOScale", Property::LocalScale, Kind::Vector, transform, detail::FromVector(endValue), 3,
                duration)
        ->Handle();
}
Tween DOScale(engine::Transform* transform, float endValue, float duration) {
    // Goes through the vector overload, which also does the null check, so 2 becomes (2, 2, 2).
    return DOScale(transform, engine::Vector3(endValue, endValue, endValue), duration);
}

Tween DOPunchPosition(engine::Transform* transform, engine::Vector3 punch, float duration, int vibrato,
                      float elasticity, bool snapping) {
    // Works on the local position, so the punch is an offset in the parent's space and goes along
    // when the parent moves.
    Core* c = Punch("DOPunchPosition", Property::LocalPosition, Kind::Vector, transform, punch, duration,
                    vibrato, elasticity);
    c->snapping = snapping;
    return c->Handle();
}
Tween DOPunchRotation(engine::Transform* transform, engine::Vector3 punch, float duration, int vibrato,
                      float elasticity) {
    // The punch is held as Euler angles, in degrees, added to the local rotation.
    return Punch("DOPunchRotation", Property::LocalRotation, Kind::Euler, transform, punch, duration, vibrato,
                 elasticity)
        ->Handle();
}
Tween DOPunchScale(engine::Transform* transform, engine::Vector3 punch, float duration, int vibrato,
                   float elasticity) {
    return Punch("DOPunchScale", Property::LocalScale, Kind::Vector, transform, punch, duration, vibrato,
                 elasticity)
        ->Handle();
}

Tween DOColor(engine::SpriteRenderer* renderer, engine::Color endValue, float duration) {
    return Make("DOColor", Property::SpriteColor, Kind::Color, renderer, detail::FromColor(endValue), 4,
                duration)
        ->Handle();
}
Tween DOFade(engine::SpriteRenderer* renderer, float endValue, float duration) {
    return Fade(Property::SpriteColor, renderer, endValue, duration)->Handle();
}
Tween DOColor(engine::Material* material, engine::Color endValue, float duration) {
    // The null check happens in the overload called here, which also turns the name into an id.
    return DOColor(material, endValue, "_Color", duration);
}
Tween DOColor(engine::Material* material, engine::Color endValue, std::string_view property, float duration) {
    Core* c = Make("DOColor", Property::MaterialColor, Kind::Color, material, detail::FromColor(endValue), 4,
                   duration);
    // The name is resolved to an id once, at creation, and only after Make has accepted the
    // material. The core receives the id and not the string_view.
    c->x->propertyId = engine::Shader::PropertyToID(property);
    return c->Handle();
}
Tween DOFade(engine::Material* material, float endValue, float duration) {
    Core* c = Fade(Property::MaterialColor, material, endValue, duration);
    // Fade knows nothing of material properties, so the id has to be set here; without it the
    // tween would not know which colour to fade.
    c->x->propertyId = engine::Shader::PropertyToID("_Color");
    return c->Handle();
}
Tween DOFloat(engine::Material* material, float endValue, std::string_view property, float duration) {
    Core* c = Make("DOFloat", Property::MaterialFloat, Kind::Float, material, detail::FromFloat(endValue), 1,
                   duration);
    c->x->propertyId = engine::Shader::PropertyToID(property);
    return c->Handle();
}
Tween DOColor(engine::Graphic* graphic, engine::Color endValue, float duration) {
    return Make("DOColor", Property::GraphicColor, Kind::Color, graphic, detail::FromColor(endValue), 4,
                duration)
        ->Handle();
}
Tween DOFade(engine::Graphic* graphic, float endValue, float duration) {
    return Fade(Property::GraphicColor, graphic, endValue, duration)->Handle();
}
Tween DOFade(engine::CanvasGroup* group, float endValue, float duration) {
    // A group's alpha is a single float rather than part of a colour, so this bypasses Fade and
    // needs no mask.
    return Make("DOFade", Property::GroupAlpha, Kind::Float, group, detail::FromFloat(endValue), 1, duration)
        ->Handle();
}
Tween DOOrthoSize(engine::Camera* camera, float endValue, float duration) {
    return Make("DOOrthoSize", Property::OrthoSize, Kind::Float, camera, detail::FromFloat(endValue), 1,
                duration)
        ->Handle();
}

} // namespace tweenkit

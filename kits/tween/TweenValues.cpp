/*
 * Carries a tween's value between its four float channels and the property it animates, and works
 * out that value at a given progress. When a tween starts, Startup reads the start value, then
 * prepares the change, then derives a speed-based duration from that change, so the three calls
 * must keep this order. After that, Goto calls Apply for each step of a tween that isn't a
 * sequence; it blends start and change and writes the result. Nothing here tests whether the
 * target is still alive, so callers look at `target` first.
 */
#include "kits/tween/TweenValues.h"

#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace tweenkit::detail {

namespace {

using engine::Quaternion;
using engine::Vector3;

template <class T> T& As(const Core& c) {
    // The cast is unchecked: the tween's property has to match the class of the object, as the
    // switches below assume.
    return *static_cast<T*>(c.object);
}

Value FromQuaternion(Quaternion q) {
    return Value{{q.x, q.y, q.z, q.w}};
}
Quaternion ToQuaternion(const Value& v) {
    return {v.v[0], v.v[1], v.v[2], v.v[3]};
}

// The rotation whose forward (z) axis points along `forward`, with `up` as near its y axis as
// the two allow.
Quaternion LookRotation(Vector3 forward, Vector3 up) {
    const float length = forward.magnitude();
    // Dividing by a zero length would spread NaN into the rotation, so a point at the object's own
    // position gives the identity.
    if (length < 1e-6f) return Quaternion::identity();
    const Vector3 f = forward / length;
    Vector3 r = Vector3::Cross(up, f);
    if (r.magnitude() < 1e-6f) r = Vector3::Cross(Vector3(1, 0, 0), f); // looking along up
    r = r.normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // The rotation matrix has columns r, u, f.
    const float trace = r.x + u.y + f.z;
    Quaternion q;
    // The branches keep the divisor s, four times one quaternion component, well away from zero.
    // Facing straight back gives r = (-1, 0, 0), u = (0, 1, 0), f = (0, 0, -1) and a trace of -1;
    // the u.y branch then has s = 4 and the result (0, 1, 0, 0), a half turn about y.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q;
}

float WrapAngle(float degrees) {
    // fmod keeps the sign, so one correction either way lands in -180 to 180: 340 becomes -20 and
    // -190 becomes 170.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

void Write(Core& c, const Value& v) {
    switch (c.property) {
    case Property::Custom:
        if (c.kind == Kind::Float)
            c.x->setFloat(v.v[0]);
        else if (c.kind == Kind::Color)
            c.x->setColor(ToColor(v));
        else
            c.x->setVector(ToVector(v));
        return;
    case Property::Position:
        As<engine::Transform>(c).SetPosition(ToVector(v));
        return;
    case Property::LocalPosition:
        As<engine::Transform>(c).SetLocalPosition(ToVector(v));
        return;
    case Property::Rotation:
        // Euler tweens blend angles and convert only here, so a relative change of 720 degrees
        // makes two full turns.
        As<engine::Transform>(c).SetRotation(c.kind == Kind::Rotation ? ToQuaternion(v)
                                                                      : Quaternion::Euler(ToVector(v)));
        return;
    case Property::LocalRotation:
        As<engine::Transform>(c).SetLocalRotation(c.kind == Kind::Rotation ? ToQuaternion(v)
                                                                           : Quaternion::Euler(ToVector(v)));
        return;
    case Property::LocalScale:
        As<engine::Transform>(c).SetLocalScale(ToVector(v));
        return;
    case Property::SpriteColor:
        As<engine::SpriteRenderer>(c).SetColor(ToColor(v));
        return;
    case Property::MaterialColor:
        As<engine::Material>(c).SetColor(c.x->propertyId, ToColor(v));
        return;
    case Property::MaterialFloat:
        As<engine::Material>(c).SetFloat(c.x->propertyId, v.v[0]);
        return;
    case Property::GraphicColor:
        As<engine::Graphic>(c).SetColor(ToColor(v));
        return;
    case Property::GroupAlpha:
        As<engine::CanvasGroup>(c).SetAlpha(v.v[0]);
        return;
    case Property::OrthoSize:
        As<engine::Camera>(c).SetOrthographicSize(v.v[0]);
        return;
    }
}

} // namespace

Value Read(const Core& c) {
    switch (c.property) {
    case Property::Custom:
        if (c.kind == Kind::Float) return FromFloat(c.x->getFloat());
        if (c.kind == Kind::Color) return FromColor(c.x->getColor());
        return FromVector(c.x->getVector());
    case Property::Position:
        return FromVector(As<engine::Transform>(c).position());
    case Property::LocalPosition:
        return FromVector(As<engine::Transform>(c).localPosition());
    case Property::Rotation:
        return c.kind == Kind::Rotation ? FromQuaternion(As<engine::Transform>(c).rotation())
                                        : FromVector(As<engine::Transform>(c).eulerAngles());
    case Property::LocalRotation:
        return c.kind == Kind::Rotation ? FromQuaternion(As<engine::Transform>(c).localRotation())
                                        : FromVector(As<engine::Transform>(c).localEulerAngles());
    case Property::LocalScale:
        return FromVector(As<engine::Transform>(c).localScale());
    case Property::SpriteColor:
        return FromColor(As<engine::SpriteRenderer>(c).color());
    case Property::MaterialColor:
        return FromColor(As<engine::Material>(c).GetColor(c.x->propertyId));
    case Property::MaterialFloat:
        return FromFloat(As<engine::Material>(c).GetFloat(c.x->propertyId));
    case Property::GraphicColor:
        return FromColor(As<engine::Graphic>(c).color());
    case Property::GroupAlpha:
        return FromFloat(As<engine::CanvasGroup>(c).alpha());
    case Property::OrthoSize:
        return FromFloat(As<engine::Camera>(c).orthographicSize());
    }
    return {};
}

void PrepareChange(Core& c) {
    if (c.x->lookAt) {
        // The end value holds the point to look at until the start: then the rotation towards it.
        const Vector3 position = As<engine::Transform>(c).position();
        // Replaces the point with a quaternion, so a second run would take that quaternion for a
        // point. `change` isn't needed, since Apply turns from start to end directly.
        c.x->end = FromQuaternion(LookRotation(ToVector(c.x->end) - position, Vector3(0, 1, 0)));
        return;
    }
    if (c.punch) {
        // A punch's end is the offset to swing by; Apply scales it with a factor that is 0 at both
        // ends.
        c.change = c.x->end;
        return;
    }
    for (int i = 0; i < 4; ++i) {
        // A relative end is already the change. For Fast Euler angles a start of 350 and an end of
        // 10 give -340, wrapped to 20, so the tween finishes at 370, the same heading as 10.
        c.change.v[i] = c.x->relative ? c.x->end.v[i] : c.x->end.v[i] - c.start.v[i];
        if (c.kind == Kind::Euler && !c.x->relative && c.x->rotateMode == RotateMode::Fast)
            c.change.v[i] = WrapAngle(c.change.v[i]);
    }
}

float SpeedBasedDuration(const Core& c) {
    // Until now `duration` held units per second. A change of (3, 4, 0) at speed 10 gives 5 / 10 =
    // 0.5; a speed of 0 gives 0, which Goto treats as finished at once.
    const float speed = c.duration;
    if (speed <= 0.0f) return 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < c.channels; ++i)
        if ((c.mask >> i) & 1) sum += c.change.v[i] * c.change.v[i];
    return std::sqrt(sum) / speed;
}

float PunchFactor(float t, int vibrato, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    // vibrato + 1 half waves fit in the tween, so 10 gives 11: the first peak, at t = 1/22, is
    // 21/22 of the offset, and the next swing reaches -19/22 times the elasticity.
    const float halfWaves = static_cast<float>(std::max(vibrato, 0) + 1);
    const float wave = std::sin(3.14159265f * t * halfWaves);
    return (1.0f - t) * (wave < 0.0f ? wave * elasticity : wave);
}

void Apply(Core& c, float e) {
    Value out;
    if (c.kind == Kind::Rotation) {
        out = FromQuaternion(Quaternion::Slerp(ToQuaternion(c.start), ToQuaternion(c.x->end), e));
    } else {
        const float f = c.punch ? PunchFactor(e, c.x->vibrato, c.x->elasticity) : e;
        // All four channels: the unused ones stay 0, and a fixed count keeps the loop straight.
        for (int i = 0; i < 4; ++i)
            out.v[i] = c.start.v[i] + c.change.v[i] * f;
        // Rounding comes before the mask step, so channels taken from the current value aren't
        // rounded.
        if (c.snapping) // only vector tweens snap
            for (int i = 0; i < c.channels; ++i)
                out.v[i] = std::round(out.v[i]);
        if (c.mask != 0xF) {
            // Read anew at each step, so the channels left out may be moved by something else
            // meanwhile.
            const Value current = Read(c);
            for (int i = 0; i < 4; ++i)
                if (((c.mask >> i) & 1) == 0) out.v[i] = current.v[i];
        }
    }
    Write(c, out);
}

} // namespace tweenkit::detail

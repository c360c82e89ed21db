/*
 * Answers containment, overlap and distance questions about an axis-aligned box, and grows it. The
 * faces are worked out from centre and extents for each query, and Encapsulate goes through
 * SetMinMax, which turns two corners back into that form. Nothing sorts the corners, so a negative
 * size on an axis leaves min above max and Contains then rejects every point.
 */
#include "engine/math/Bounds.h"

#include "engine/math/Mathf.h"

namespace engine {

Bounds::Bounds(Vector3 center, Vector3 size) : center_(center), extents_(size * 0.5f) {}

void Bounds::SetMinMax(Vector3 min, Vector3 max) {
    // The extents come first because the centre is built from them: corners 2 and 6 give extents 2
    // and centre 4.
    extents_ = (max - min) * 0.5f;
    center_ = min + extents_;
}

bool Bounds::Contains(Vector3 point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 lo = min(), hi = max();
    const Vector3 otherLo = other.min(), otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
}

void Bounds::Encapsulate(Vector3 point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.min());
    Encapsulate(other.max());
}

void Bounds::Expand(float amount) {
    extents_ += Vector3(amount, amount, amount) * 0.5f;
}

void Bounds::Expand(Vector3 amount) {
    extents_ += amount * 0.5f;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    const Vector3 lo = min(), hi = max();
    return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y),
            Mathf::Clamp(point.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(Vector3 point) const {
    // Zero inside or on a face, where the clamp leaves the point unchanged.
    return (ClosestPoint(point) - point).sqrMagnitude();
}

} // namespace engine

#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box kept as centre and extents (half the size). Its faces belong to it.
class Bounds {
  public:
    Bounds() = default;
    Bounds(Vector3 center, Vector3 size);

    Vector3 center() const { return center_; }
    Vector3 size() const { return extents_ * 2.0f; }
    Vector3 extents() const { return extents_; }
    Vector3 min() const { return center_ - extents_; }
    Vector3 max() const { return center_ + extents_; }
    void SetCenter(Vector3 value) { center_ = value; }
    void SetSize(Vector3 value) { extents_ = value * 0.5f; }
    void SetExtents(Vector3 value) { extents_ = value; }
    void SetMin(Vector3 value) { SetMinMax(value, max()); }
    void SetMax(Vector3 value) { SetMinMax(min(), value); }
    void SetMinMax(Vector3 min, Vector3 max);

    bool Contains(Vector3 point) const;
    // Boxes that share only a face or an edge intersect.
    bool Intersects(const Bounds& other) const;
    // Grows the box just enough to hold the point (or the other box).
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // Grows the size by amount on every axis (the extents by half of it).
    void Expand(float amount);
    void Expand(Vector3 amount);
    // The point itself when inside, else the nearest point on the surface.
    Vector3 ClosestPoint(Vector3 point) const;
    float SqrDistance(Vector3 point) const;

    friend bool operator==(const Bounds& a, const Bounds& b) {
        return a.center_ == b.center_ && a.extents_ == b.extents_;
    }

  private:
    Vector3 center_;
    Vector3 extents_;
};

} // namespace engine

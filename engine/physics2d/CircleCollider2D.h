#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine {

// A circle around the collider's offset. The radius grows with the larger of the x and y scales.
class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    void VisitFields(FieldVisitor& visitor) override;
    void BuildShapes(detail::ShapeSink& sink) const override;

  private:
    float radius_ = 0.5f;
};

} // namespace engine

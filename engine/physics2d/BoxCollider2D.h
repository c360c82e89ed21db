#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine {

// A rectangle of `size` centred on the collider's offset.
class BoxCollider2D : public Collider2D {
  public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

    void VisitFields(FieldVisitor& visitor) override;
    void BuildShapes(detail::ShapeSink& sink) const override;

  private:
    Vector2 size_ = Vector2(1.0f, 1.0f);
};

} // namespace engine

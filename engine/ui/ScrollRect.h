#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine {

// A scroll view over a content object. Its position along each axis is normalized: vertically 0 is the
// bottom of the content and 1 the top; horizontally 0 is the left edge and 1 the right. Positions are
// clamped to 0..1. The UI layout reads them to place the content inside the view.
class ScrollRect : public MonoBehaviour {
  public:
    Transform* content() const { return content_.get(); }
    void SetContent(Transform* content) { content_ = content; }

    bool vertical() const { return vertical_; }
    void SetVertical(bool vertical) { vertical_ = vertical; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }

    float verticalNormalizedPosition() const { return verticalPosition_; }
    void SetVerticalNormalizedPosition(float position);
    float horizontalNormalizedPosition() const { return horizontalPosition_; }
    void SetHorizontalNormalizedPosition(float position);

    void VisitFields(FieldVisitor& visitor) override;

  private:
    Ref<Transform> content_;
    bool horizontal_ = true;
    bool vertical_ = true;
    float horizontalPosition_ = 0.0f;
    float verticalPosition_ = 1.0f; // a fresh view shows the top of its content
};

} // namespace engine

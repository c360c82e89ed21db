#include "engine/ui/ScrollRect.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A position that is not a number would leave the view nowhere; it goes to the start of the axis.
float Normalized(float position) {
    return std::isnan(position) ? 0.0f : std::clamp(position, 0.0f, 1.0f);
}
} // namespace

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    verticalPosition_ = Normalized(position);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    horizontalPosition_ = Normalized(position);
}

void ScrollRect::VisitFields(FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("content", content_);
    visitor.Field("horizontal", horizontal_);
    visitor.Field("vertical", vertical_);
    visitor.Field("horizontalNormalizedPosition", horizontalPosition_);
    visitor.Field("verticalNormalizedPosition", verticalPosition_);
    horizontalPosition_ = Normalized(horizontalPosition_);
    verticalPosition_ = Normalized(verticalPosition_);
}

GLOAMWICK_CLASS(ScrollRect, MonoBehaviour) {}

} // namespace engine

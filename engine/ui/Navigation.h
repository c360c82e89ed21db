#pragma once
#include "engine/Ref.h"
#include "engine/Serialization.h"

namespace engine {

class Selectable;

// How the selection leaves a selectable: not at all, automatically to the nearest selectable in the
// direction of the move (horizontally, vertically or both), or to the four neighbours set by hand.
struct Navigation {
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

    Mode mode = Mode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;

    void VisitFields(FieldVisitor& visitor) {
        visitor.Field("mode", mode);
        visitor.Field("selectOnUp", selectOnUp);
        visitor.Field("selectOnDown", selectOnDown);
        visitor.Field("selectOnLeft", selectOnLeft);
        visitor.Field("selectOnRight", selectOnRight);
    }
};

} // namespace engine

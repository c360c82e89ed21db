#pragma once
#include "engine/Serialization.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace gloamwick {

// The player's collider outline for one facing: outside cleaning, and while cleaning (the mop
// reaches out in front).
struct FacingColliderPaths {
    std::vector<engine::Vector2> Normal;
    std::vector<engine::Vector2> Cleaning;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("Normal", Normal);
        v.Field("Cleaning", Cleaning);
    }
};

// Where the cleaning tool sits, relative to the player, for one facing.
struct FacingToolOffset {
    engine::Vector2 Offset;

    void VisitFields(engine::FieldVisitor& v) { v.Field("Offset", Offset); }
};

} // namespace gloamwick

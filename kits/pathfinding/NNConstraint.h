#pragma once
#include <cstdint>

namespace pathfinding {

// Which nodes a nearest-node query (or the choice of a path's end nodes) may return.
struct NNConstraint {
    bool constrainWalkability = true;
    bool walkable = true;
    bool constrainTags = false;
    int tags = -1; // bit t set: tag t allowed
    bool constrainArea = false;
    std::uint32_t area = 0;

    // Walkable nodes of any tag and area.
    static NNConstraint Default() { return {}; }
    // Any node at all.
    static NNConstraint None() {
        NNConstraint c;
        c.constrainWalkability = false;
        return c;
    }
};

// Whether a tag mask lets a node of `tag` be entered.
constexpr bool TagAllowed(int mask, unsigned tag) {
    return ((static_cast<std::uint32_t>(mask) >> tag) & 1u) != 0;
}

} // namespace pathfinding

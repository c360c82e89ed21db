#pragma once
#include "engine/math/Bounds.h"

namespace pathfinding {

// One change to the graphs over a box: the nodes whose centre lies in the box (x and y) are changed.
// The defaults recheck the physics and leave tags alone.
struct GraphUpdateRequest {
    engine::Bounds bounds;
    // Recheck walkability against the obstacle layers. Nodes whose check circle reaches into the box
    // are rechecked too, since a collider inside it may cover them.
    bool updatePhysics = true;
    bool modifyWalkability = false;
    bool setWalkability = false;
    bool modifyTag = false;
    int setTag = 0;
    int addPenalty = 0;

    GraphUpdateRequest() = default;
    explicit GraphUpdateRequest(engine::Bounds b) : bounds(b) {}
    // A retag over the box that leaves the physics alone (gates, tagging obstacles).
    static GraphUpdateRequest Tagging(engine::Bounds b, int tag) {
        GraphUpdateRequest r(b);
        r.updatePhysics = false;
        r.modifyTag = true;
        r.setTag = tag;
        return r;
    }
};

} // namespace pathfinding

#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <string_view>

namespace gloamwick {

// A developer's obstacle placer for the pathfinding graph: P puts a copy of `Prefab` at the point
// under the mouse, Delete removes the obstacle under the mouse (never a trigger nor the ground), and
// the graph is updated over the obstacle's box. The game is flat, so the pick is the world point
// under the mouse and the collider found there. Works only while the developer tools are on.
class GraphObstacleTool final : public engine::MonoBehaviour {
  public:
    static constexpr std::string_view GroundName = "Ground";

    engine::Ref<engine::GameObject> Prefab;
    // After queuing a graph update, also run the queued updates at once.
    bool FlushAtOnce = false;
    // Queue a graph update after placing or removing.
    bool UpdateGraph = true;

    void Update() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    void Place();
    void Remove();
};

} // namespace gloamwick

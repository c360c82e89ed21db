#pragma once
#include "engine/Ref.h"
#include "engine/math/Bounds.h"
#include "game/gameplay/level/AnimatedProp.h"

namespace engine {
class Collider2D;
}

namespace gloamwick {

class DynamicGridObstacle;
class GraphGate;

// A gate the player opens and shuts: each use plays its other state's animation (AnimatedProp),
// opens or closes its passage in the guards' grid, and, with SwitchesCollider, lets the player
// through while open and blocks him while shut. Its collider (the first that is no trigger), grid
// gate and obstacle are the first of each kind on it or its children, found as it wakes; the grid
// gate starts in its initial state. The bar is the gate's to switch: the prop's own block while it
// moves (a door's) leaves it alone.
class AnimatedGate : public AnimatedProp {
  public:
    bool SwitchesCollider = true;
    engine::Ref<engine::Collider2D> GateCollider;
    engine::Ref<DynamicGridObstacle> GateObstacle;
    engine::Ref<GraphGate> PassageGate;

    void Awake() override;
    bool Trigger() override;
    // Open now: the grid gate's state, or, without one, a switched-off collider.
    bool IsOpen() const;

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    engine::Bounds barArea_;
};

} // namespace gloamwick

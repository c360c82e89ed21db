/*
 * Opens and closes passages of the pathfinding graph and flips single behaviours for event
 * bindings. SetOpen drives the blockers first; on a real change it then records state and area,
 * retags the nodes and, if asked, announces the change. ClosedArea reads that record back. The two
 * toggles share no state with the gate: their Start settles the target that Toggle then relies on.
 */
#include "game/guards/GraphGate.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/physics2d/Collider2D.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/guards/DynamicGridObstacle.h"
#include "kits/pathfinding/AstarPath.h"

namespace gloamwick {

GLOAMWICK_CLASS(GraphGate, engine::MonoBehaviour, IGraphGate) {}
GLOAMWICK_CLASS(BehaviourToggle, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(BehaviourToggle, Toggle);
}
GLOAMWICK_CLASS(SiblingBehaviourToggle, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(SiblingBehaviourToggle, Toggle);
}

namespace {
// What the gate announces with its change: the level entity that goes with the gate's prop. Until
// the animated gate props are in the game, that is the entity on the gate's own object (or none).
engine::Object* LinkedEntity(const GraphGate& gate) {
    return gate.GetComponent<GameEntity>();
}
} // namespace

void GraphGate::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("StartsOpen", StartsOpen);
    visitor.Field("SwitchSecondBlocker", SwitchSecondBlocker);
    visitor.Field("SecondBlocker", SecondBlocker);
    visitor.Field("Blocker", Blocker);
}

bool GraphGate::SetOpen(bool open, engine::Bounds area, bool raiseEvent) {
    if (Blocker) Blocker->SetEnabled(!open);
    if (SwitchSecondBlocker && SecondBlocker) SecondBlocker->SetEnabled(!open);
    // IsOpen starts true, so a first SetOpen(true, ...) stops here: the blockers were switched off
    // above, but no area is stored, no node retagged and no event raised.
    if (open == IsOpen) return false;
    IsOpen = open;
    Area = area;
    if (pathfinding::AstarPath* astar = pathfinding::AstarPath::active())
        astar->UpdateGraphs(pathfinding::GraphUpdateRequest::Tagging(area, open ? OpenTag : ClosedTag));
    if (raiseEvent) GameEvents::RaiseGateStateChanged(LinkedEntity(*this), open);
    return true;
}

std::optional<engine::Bounds> GraphGate::ClosedArea() const {
    if (IsOpen) return std::nullopt;
    // The area of the last change wins; a closed gate that has none falls back on the bounds of
    // its own collider, provided that is enabled.
    if (Area) return Area;
    if (const auto* collider = GetComponent<engine::Collider2D>(); collider != nullptr && collider->enabled())
        return collider->bounds();
    return std::nullopt;
}

void BehaviourToggle::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("Target", Target);
}

void BehaviourToggle::Start() {
    if (!Target) Target = GetComponent<engine::Collider2D>();
}

void BehaviourToggle::Toggle() {
    Target->SetEnabled(!Target->enabled()); // a missing behaviour is a content error: this throws
}

void SiblingBehaviourToggle::Start() {
    // Target is not a visited field in this class, so this lookup fills it, and Toggle needs it to
    // have run first.
    Target = GetComponent<DynamicGridObstacle>();
}

void SiblingBehaviourToggle::Toggle() {
    Target->SetEnabled(!Target->enabled());
}

} // namespace gloamwick

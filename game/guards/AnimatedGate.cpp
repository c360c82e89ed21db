#include "game/guards/AnimatedGate.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/physics2d/Collider2D.h"
#include "game/guards/DynamicGridObstacle.h"
#include "game/guards/GraphGate.h"

namespace gloamwick {

GLOAMWICK_CLASS(AnimatedGate, AnimatedProp) {}

void AnimatedGate::VisitFields(engine::FieldVisitor& v) {
    AnimatedProp::VisitFields(v);
    v.Field("SwitchesCollider", SwitchesCollider);
}

void AnimatedGate::Awake() {
    AnimatedProp::Awake();
    // The use's own trigger (the prompt's area) shares the object: the gate is the first solid one.
    for (engine::Collider2D* collider : GetComponentsInChildren<engine::Collider2D>())
        if (!collider->isTrigger()) {
            GateCollider = collider;
            break;
        }
    GateObstacle = GetComponentInChildren<DynamicGridObstacle>();
    Gate = GetComponentInChildren<GraphGate>();
    if (GraphGate* gate = Gate.get()) gate->IsOpen = gate->StartsOpen;
}

bool AnimatedGate::IsOpen() const {
    if (const GraphGate* gate = Gate.get()) return gate->IsOpen;
    const engine::Collider2D* collider = GateCollider.get();
    return collider == nullptr || !collider->enabled();
}

bool AnimatedGate::Trigger() {
    // Whether it was open before this use: without a grid gate the collider says so.
    const bool wasOpen = IsOpen();
    if (!AnimatedProp::Trigger()) return false;
    engine::Collider2D* collider = GateCollider.get();
    if (GraphGate* gate = Gate.get()) {
        if (collider == nullptr)
            throw engine::NullReferenceException("AnimatedGate '" + name() +
                                                 "' has a grid gate and no collider");
        // A switched-off collider has no extent: the passage is where the bar last stood.
        if (collider->enabled()) barArea_ = collider->bounds();
        gate->SetOpen(!gate->IsOpen, barArea_, true);
        if (DynamicGridObstacle* obstacle = GateObstacle.get()) obstacle->SetEnabled(!gate->IsOpen);
    }
    if (!SwitchesCollider) return true;
    if (collider == nullptr)
        throw engine::NullReferenceException("AnimatedGate '" + name() +
                                             "' switches a collider it does not have");
    const bool open = Gate ? Gate->IsOpen : !wasOpen;
    collider->SetEnabled(!open);
    if (DynamicGridObstacle* obstacle = GateObstacle.get()) obstacle->UpdateGraph();
    return true;
}

} // namespace gloamwick

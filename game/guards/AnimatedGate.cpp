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
    // The prop takes a collider on the walls for a door's block while it moves and stands it down
    // as a trigger; a gate's bar blocks while shut instead, so it is handed back solid.
    if (engine::Collider2D* bar = BlockingCollider.get()) {
        bar->SetIsTrigger(false);
        BlockingCollider = nullptr;
    }
    // The use's own trigger (the prompt's area) shares the object: the gate is the first solid one.
    for (engine::Collider2D* collider : GetComponentsInChildren<engine::Collider2D>())
        if (!collider->isTrigger()) {
            GateCollider = collider;
            break;
        }
    GateObstacle = GetComponentInChildren<DynamicGridObstacle>();
    PassageGate = GetComponentInChildren<GraphGate>();
    if (GraphGate* gate = PassageGate.get()) gate->IsOpen = gate->StartsOpen;
}

bool AnimatedGate::IsOpen() const {
    if (const GraphGate* gate = PassageGate.get()) return gate->IsOpen;
    const engine::Collider2D* collider = GateCollider.get();
    return collider == nullptr || !collider->enabled();
}

bool AnimatedGate::Trigger() {
    // Whether it was open before this use: without a grid gate the collider says so.
    const bool wasOpen = IsOpen();
    if (!AnimatedProp::Trigger()) return false;
    engine::Collider2D* collider = GateCollider.get();
    if (GraphGate* gate = PassageGate.get()) {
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
    const bool open = PassageGate ? PassageGate->IsOpen : !wasOpen;
    collider->SetEnabled(!open);
    if (DynamicGridObstacle* obstacle = GateObstacle.get()) obstacle->UpdateGraph();
    return true;
}

} // namespace gloamwick

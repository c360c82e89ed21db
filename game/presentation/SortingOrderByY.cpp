/*
 * Derives a renderer's sorting order from its height in the world, once at Start and then on each
 * Update if the component is kept.
 */
#include "game/presentation/SortingOrderByY.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/rendering/Renderer.h"

namespace gloamwick {

GLOAMWICK_CLASS(SortingOrderByY, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(SortingOrderByY, Apply);
}

void SortingOrderByY::Start() {
    // Target is set to the object's own transform here, replacing any value loaded for it, and
    // Apply reads it without a check.
    Target = transform();
    if (!Renderer) Renderer = GetComponent<engine::Renderer>();
    Apply();
    if (!KeepUpdating) engine::Object::Destroy(this);
}

void SortingOrderByY::Update() {
    Apply();
}

void SortingOrderByY::Apply() {
    engine::Renderer* renderer = Renderer.get();
    if (renderer == nullptr) return;
    renderer->SetSortingOrder(OrderFor(Target->position().y, YOffset));
}

int SortingOrderByY::OrderFor(float y, float yOffset) {
    // A y of 1.26 without offset gives -12.6, cut to -12, so order 88; -1.26 gives 112. Heights
    // strictly between -0.1 and 0.1 all share order 100.
    return static_cast<int>((y + yOffset) * -10.0f) + 100; // the cast truncates toward zero
}

void SortingOrderByY::VisitFields(engine::FieldVisitor& v) {
    MonoBehaviour::VisitFields(v);
    v.Field("KeepUpdating", KeepUpdating);
    v.Field("YOffset", YOffset);
    v.Field("Renderer", Renderer);
    v.Field("Target", Target);
}

} // namespace gloamwick

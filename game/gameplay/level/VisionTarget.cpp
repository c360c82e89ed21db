/*
 * Keeps the hiding half of a target's concealment up to date: between Awake and OnDestroy it
 * listens to the global hiding event, and a target on the object tagged "Player" copies the flag
 * into hidden_, which IsConcealed reads together with invisible_.
 */
#include "game/gameplay/level/VisionTarget.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "game/core/GameEvents.h"

namespace gloamwick {

GLOAMWICK_CLASS(VisionTarget, engine::MonoBehaviour) {}

engine::Transform* VisionTarget::GetTransform() {
    if (!cachedTransform_) cachedTransform_ = transform();
    return cachedTransform_.get();
}

void VisionTarget::Awake() {
    GameEvents::add_HidingChanged({this, &VisionTarget::OnHidingChanged});
}

// Names the same object and method as Awake, so the handler taken off is the one added there.
void VisionTarget::OnDestroy() {
    GameEvents::remove_HidingChanged({this, &VisionTarget::OnHidingChanged});
}

// Only the player hides; a sensor that saw the player forgets it on the same event.
void VisionTarget::OnHidingChanged(bool hidden, HidingSpot*) {
    if (CompareTag("Player")) hidden_ = hidden;
}

void VisionTarget::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("RequiresLineOfSight", RequiresLineOfSight);
    v.Field("UsePolygon", UsePolygon);
    v.Field("Polygon", Polygon);
}

} // namespace gloamwick

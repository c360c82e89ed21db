#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class PolygonCollider2D;
class Transform;
} // namespace engine

namespace gloamwick {

class HidingSpot;

// Marks an object that guards can see (the player among them). Each guard's vision sensor tests
// it against its cone; by default only with a clear line of sight to its centre, or, with
// UsePolygon, to any point of its polygon collider.
//
// A concealed target is not seen at all, whatever the cone: the player while hiding (the target
// of the object tagged "Player" follows the hub's hiding event itself) or while the player's
// controller has made it invisible (SetInvisible).
class VisionTarget : public engine::MonoBehaviour {
  public:
    bool RequiresLineOfSight = true;
    bool UsePolygon = false;
    engine::Ref<engine::PolygonCollider2D> Polygon;

    // The object's transform, cached (and fetched again once the cache is gone).
    engine::Transform* GetTransform();

    bool IsConcealed() const { return hidden_ || invisible_; }
    void SetInvisible(bool invisible) { invisible_ = invisible; }

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    void OnHidingChanged(bool hidden, HidingSpot* spot);

    engine::Ref<engine::Transform> cachedTransform_;
    bool hidden_ = false;
    bool invisible_ = false;
};

} // namespace gloamwick

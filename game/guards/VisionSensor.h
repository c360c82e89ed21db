#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/LayerMask.h"

#include <vector>

namespace engine {
class PolygonCollider2D;
class Transform;
} // namespace engine

namespace lights {
class RadialLight;
}

namespace gloamwick {

class GameEntity;
class HidingSpot;
class VisionTarget;

// A guard's sight, on the guard's cone object beside its radial light. Once per frame (late update)
// it tests every sightable object of the scene, found once at start, against the cone's range and
// angle and a line of sight (colliders on the blocking layers and the light obstructors' edges),
// and keeps the list of what it sees, in the order first seen, each once.
//
// Targets that are destroyed, concealed (the player hiding or invisible) or switched off drop out
// of the list in the next pass. Switching the sensor off empties its list, so a guard whose cone is
// off sees nothing; it keeps listening to hiding and teleports until it is destroyed.
class VisionSensor : public engine::MonoBehaviour {
  public:
    static constexpr const char* kPlayerTag = "Player";

    engine::LayerMask BlockingLayers;
    std::vector<engine::Ref<VisionTarget>> Seen;
    engine::Ref<engine::Transform> CachedTransform;
    engine::Ref<lights::RadialLight> Cone;
    std::vector<engine::Ref<VisionTarget>> Candidates;
    // Where the last obstructor edge found across a sight line crossed it.
    engine::Vector3 OccluderHit;

    bool HasVisibleTargets() const { return !Seen.empty(); }
    bool SeesPlayer() const;
    // The live list; callers read it and leave it alone.
    const std::vector<engine::Ref<VisionTarget>>& VisibleTargets() const { return Seen; }

    void ForgetPlayer() { OnHidingChanged(true, nullptr); }
    void OnHidingChanged(bool hidden, HidingSpot* spot);
    void OnTeleportRequested(GameEntity* source, engine::Vector3 position);
    void ClearSeen() { Seen.clear(); }

    // The steps of the pass.
    void UpdatePass();
    void CheckTarget(VisionTarget* target);
    bool IsSightBlocked(engine::Vector3 point);
    bool AnyPolygonPointVisible(const engine::PolygonCollider2D& polygon);
    void LoseTarget(VisionTarget* target);

    void Start() override;
    void LateUpdate() override { UpdatePass(); }
    void OnDisable() override { ClearSeen(); }
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    bool IsOccluded(engine::Vector3 point);
    bool IsSeen(const VisionTarget* target) const;
};

} // namespace gloamwick

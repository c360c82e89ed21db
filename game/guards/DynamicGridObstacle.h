#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "game/core/IGridObstacle.h"

namespace engine {
class Collider2D;
}
namespace pathfinding {
class AstarPath;
}

namespace gloamwick {

// Watches the object's 2D collider and keeps the guards' grid in step with it: when the collider has
// moved or turned by more than UpdateError at its corners, or been switched on or off, the derived
// obstacle posts its graph updates. Checks are throttled to one per CheckTime of real time.
class DynamicGridObstacle : public engine::MonoBehaviour, public IGridObstacle {
  public:
    engine::Ref<engine::Collider2D> Collider;
    engine::Ref<engine::Transform> CachedTransform;
    float UpdateError = 1.0f;
    float CheckTime = 0.2f;
    engine::Bounds PreviousBounds;
    engine::Quaternion PreviousRotation;
    bool PreviousEnabled = false;
    float LastCheckTime = -9999.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    // Posts the obstacle's updates now (animated props call it while they move).
    void UpdateGraph() override { DoUpdateGraphs(); }
    virtual void DoUpdateGraphs() = 0;

  protected:
    // Looks up the collider and records where it is; throws without a collider.
    virtual void StartUp();
    // The posted update over the previous bounds when the obstacle goes.
    virtual void ReleaseArea(pathfinding::AstarPath& astar);
    void Record();

  private:
    bool started_ = false;
    bool collisionLost_ = false;
};

// An obstacle that blocks: its updates recheck the physics under the old and the new area, then tell
// the guards' movers that the grid changed.
class DynamicGridObstacle2D : public DynamicGridObstacle {
  public:
    void DoUpdateGraphs() override;
};

// An obstacle that closes an area to guards without blocking it: the nodes under its collider carry
// tag 31, which path requests and node searches with the open tag only avoid. The area stays tagged
// while the collider is switched off; when the obstacle moves or goes, its old area opens again
// (tag 0), except where a closed gate or another tagging obstacle still covers it.
class TaggingGridObstacle2D : public DynamicGridObstacle {
  public:
    static constexpr int ClosedTag = 31;
    void DoUpdateGraphs() override;

  protected:
    void StartUp() override;
    void ReleaseArea(pathfinding::AstarPath& astar) override;

  private:
    void Reopen(pathfinding::AstarPath& astar, const engine::Bounds& area);
};

} // namespace gloamwick

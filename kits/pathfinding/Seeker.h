#pragma once
#include "engine/CallbackList.h"
#include "engine/MonoBehaviour.h"
#include "kits/pathfinding/Path.h"
#include "kits/pathfinding/StartEndModifier.h"

namespace pathfinding {

// An agent's path requests: one path at a time, with the agent's tag mask, post-processed by the
// start and end modifier and handed to the path's own callback and then to `pathCallback`. A new
// request replaces the one in flight, which then never calls back; so does disabling the seeker.
class Seeker : public engine::MonoBehaviour {
  public:
    // Bit t set: the agent may enter nodes of tag t (-1: every tag).
    int traversableTags = -1;
    StartEndModifier startEndModifier;
    engine::CallbackList<const PathPtr&> pathCallback;

    PathPtr StartPath(engine::Vector3 start, engine::Vector3 end, OnPathDelegate callback = {});
    // `graphMask` selects the graphs; the kit searches the graph nearest to the start in any case.
    PathPtr StartPath(const PathPtr& path, OnPathDelegate callback = {}, int graphMask = -1);
    // False while a path of this seeker is queued or being computed.
    bool IsDone() const;
    const PathPtr& GetCurrentPath() const { return current_; }
    // Marks the path in flight failed; it will not call back.
    void CancelCurrentPathRequest();

    void OnDisable() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    // From the pathfinding object, on the main thread.
    void OnPathComplete(const PathPtr& path);

  private:
    PathPtr current_;
};

} // namespace pathfinding

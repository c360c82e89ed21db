#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace pathfinding {
class AstarPath;
}

namespace gloamwick {

// Scans the level's pathfinding graphs once more, Delay seconds of game time after start, when the
// level has settled (props placed, variants pruned). A level object without the pathfinding object
// is a content error: the scheduled scan then fails and the scheduler drops it.
class DelayedGraphScan : public engine::MonoBehaviour {
  public:
    float Delay = 0.0f;
    engine::Ref<pathfinding::AstarPath> Graph;

    void Start() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

#pragma once

namespace gloamwick {

// A thing on the guards' grid that posts its own graph updates over where it stands. The dynamic
// grid obstacles of the guards implement it, so that the level's props, which live below the
// guards, keep the grid in step while they move; a prop finds it among its children.
class IGridObstacle {
  public:
    virtual ~IGridObstacle() = default;
    // Posts the updates over the old and the new area now.
    virtual void UpdateGraph() = 0;
};

} // namespace gloamwick

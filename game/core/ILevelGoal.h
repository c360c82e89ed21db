#pragma once

namespace gloamwick {

// The level's goal check: whether the goal is met now and, the first time it is, GoalReached. The
// level's progress tracker implements it; a conversation that may finish an objective asks it when
// the conversation ends.
class ILevelGoal {
  public:
    virtual ~ILevelGoal() = default;
    virtual void CheckCompletion() = 0;
};

} // namespace gloamwick

/*
 * Checks the level goal, if one exists, before it stops the dialogue tree; FinishStatus sets both
 * the tree's result and the status this node returns.
 */
#include "game/guards/FinishAndFadeNode.h"

#include "engine/Object.h"
#include "game/core/ILevelGoal.h"
#include "kits/behaviour/Task.h"

namespace gloamwick {

GLOAMWICK_TASK(FinishAndFadeNode, behaviour::DialogueNode) {}

behaviour::Status FinishAndFadeNode::Execute(behaviour::DialogueTree& tree) {
    if (ILevelGoal* goal = engine::Object::FindObjectOfType<ILevelGoal>()) goal->CheckCompletion();
    tree.Stop(FinishStatus);
    return FinishStatus ? behaviour::Status::Success : behaviour::Status::Failure;
}

} // namespace gloamwick

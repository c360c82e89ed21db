/*
 * Owns a set's actions, builds two-axis actions out of them and enters the set into the kit's
 * frame. The constructor attaches it, and Destroy or the destructor detaches it. In each update
 * the single actions go first, because the two-axis ones are computed from their fresh values.
 */
#include "kits/input/PlayerActionSet.h"

#include "kits/input/InputManager.h"

#include <stdexcept>

namespace inputkit {

PlayerActionSet::PlayerActionSet() {
    InputManager::AttachPlayerActionSet(this);
}

PlayerActionSet::~PlayerActionSet() {
    // After Destroy the set is no longer in the list, and this second detach removes nothing.
    InputManager::DetachPlayerActionSet(this);
}

PlayerAction* PlayerActionSet::CreatePlayerAction(const std::string& name) {
    // The check comes before the insertion, so a rejected name leaves the set unchanged.
    for (const auto& action : actions_)
        if (action->Name() == name)
            throw std::invalid_argument("an action named '" + name + "' already exists in this set");
    actions_.push_back(std::make_shared<PlayerAction>(name, this));
    return actions_.back().get();
}

PlayerTwoAxisAction* PlayerActionSet::CreateTwoAxisPlayerAction(PlayerAction* negativeX,
                                                                PlayerAction* positiveX,
                                                                PlayerAction* negativeY,
                                                                PlayerAction* positiveY) {
    // The two-axis action keeps plain pointers to its parts. Requiring this set as their owner
    // also means that one Update refreshes the parts before the vector that reads them.
    for (const PlayerAction* part : {negativeX, positiveX, negativeY, positiveY})
        if (part == nullptr || part->Owner() != this)
            throw std::invalid_argument("a two-axis action is made of four actions of its own set");
    twoAxisActions_.push_back(
        std::make_shared<PlayerTwoAxisAction>(negativeX, positiveX, negativeY, positiveY));
    return twoAxisActions_.back().get();
}

void PlayerActionSet::ClearInputState() {
    for (const auto& action : actions_)
        action->ClearInputState();
    for (const auto& action : twoAxisActions_)
        action->ClearInputState();
}

void PlayerActionSet::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    InputManager::DetachPlayerActionSet(this);
    // Clearing as well as detaching is needed: without further updates the actions would otherwise
    // stay frozen at their last values, a held one reading as pressed for good.
    ClearInputState();
}

void PlayerActionSet::Update(const InputDevice* device) {
    for (const auto& action : actions_)
        action->Update(device);
    for (const auto& action : twoAxisActions_)
        action->Update();
}

} // namespace inputkit

/*
 * Turns three player actions into UI events for the selected object. Process handles touches
 * first, then move, submit and cancel, and asks for the current selection again each time, so a
 * submit goes to whatever a move in the same call has selected. Direction reduces the move vector
 * to one of four ways, while the last direction and the next move time decide when a held one
 * repeats.
 */
#include "kits/input/InControlInputModule.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "kits/input/PlayerAction.h"
#include "kits/input/PlayerTwoAxisAction.h"

#include <cmath>

namespace inputkit {

void InControlInputModule::SetSubmitAction(PlayerAction* action) {
    // The action must already be owned by a shared_ptr; otherwise weak_from_this gives an empty
    // pointer and the module ignores the action.
    submit_ = action != nullptr ? action->weak_from_this() : std::weak_ptr<PlayerAction>();
}

void InControlInputModule::SetCancelAction(PlayerAction* action) {
    cancel_ = action != nullptr ? action->weak_from_this() : std::weak_ptr<PlayerAction>();
}

void InControlInputModule::SetMoveAction(PlayerTwoAxisAction* action) {
    move_ = action != nullptr ? action->weak_from_this() : std::weak_ptr<PlayerTwoAxisAction>();
}

engine::MoveDirection InControlInputModule::Direction() const {
    const std::shared_ptr<PlayerTwoAxisAction> move = move_.lock();
    if (!move) return engine::MoveDirection::None;
    const engine::Vector2 v = move->Value();
    if (std::abs(v.x) <= AnalogMoveThreshold && std::abs(v.y) <= AnalogMoveThreshold)
        return engine::MoveDirection::None;
    // The larger axis wins and a tie goes to the vertical one, so (0.7, 0.7) means Up.
    if (std::abs(v.x) > std::abs(v.y))
        return v.x > 0.0f ? engine::MoveDirection::Right : engine::MoveDirection::Left;
    return v.y > 0.0f ? engine::MoveDirection::Up : engine::MoveDirection::Down;
}

void InControlInputModule::Process() {
    engine::EventSystem* system = eventSystem();
    if (system == nullptr) return;
    ProcessTouches();

    const engine::MoveDirection direction = Direction();
    const double now = engine::Time::realtimeExact();
    bool moveNow = false;
    if (direction != engine::MoveDirection::None) {
        // A new direction moves at once and starts the long wait, even when it replaces another
        // without a release. With the default durations, a direction held from second 0 moves at
        // about 0, 0.8, 0.9 and 1.0, each on the first call that reaches that time.
        if (direction != lastDirection_) {
            moveNow = true;
            nextMoveTime_ = now + static_cast<double>(MoveRepeatFirstDuration);
        } else if (now + 1e-6 >= nextMoveTime_) { // within float noise of the durations
            moveNow = true;
            nextMoveTime_ = now + static_cast<double>(MoveRepeatDelayDuration);
        }
    }
    // Stored for None too, so letting go and pushing the same way again counts as a new direction
    // and does not wait for the repeat time.
    lastDirection_ = direction;
    if (moveNow) {
        engine::AxisEventData data(system);
        data.moveVector = move_.lock()->Value();
        data.moveDir = direction;
        engine::ExecuteEvents::Move(system->currentSelectedGameObject(), data);
    }

    if (const auto submit = submit_.lock(); submit && submit->WasPressed()) {
        engine::BaseEventData data(system);
        engine::ExecuteEvents::Submit(system->currentSelectedGameObject(), data);
    }
    if (const auto cancel = cancel_.lock(); cancel && cancel->WasPressed()) {
        engine::BaseEventData data(system);
        engine::ExecuteEvents::Cancel(system->currentSelectedGameObject(), data);
    }
}

void InControlInputModule::VisitFields(engine::FieldVisitor& visitor) {
    engine::BaseInputModule::VisitFields(visitor);
    visitor.Field("AnalogMoveThreshold", AnalogMoveThreshold);
    visitor.Field("MoveRepeatFirstDuration", MoveRepeatFirstDuration);
    visitor.Field("MoveRepeatDelayDuration", MoveRepeatDelayDuration);
}

GLOAMWICK_CLASS(InControlInputModule, engine::BaseInputModule) {}

} // namespace inputkit

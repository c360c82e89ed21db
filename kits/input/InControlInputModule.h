#pragma once
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/EventData.h"

#include <memory>

namespace inputkit {

class PlayerAction;
class PlayerTwoAxisAction;

// The kit's UI input module: it drives the event system of its object from three actions. A press of
// the submit or cancel action submits or cancels on the current selection; the move action, once past
// AnalogMoveThreshold along its larger axis, moves the selection that way at once, again after
// MoveRepeatFirstDuration while held, then every MoveRepeatDelayDuration (real seconds, so menus work
// while the game is paused). Fingers and the mouse press, drag and click the controls under them
// first. The module only borrows the actions: when their set goes, it ignores
// them.
class InControlInputModule : public engine::BaseInputModule {
  public:
    float AnalogMoveThreshold = 0.5f;
    float MoveRepeatFirstDuration = 0.8f;
    float MoveRepeatDelayDuration = 0.1f;

    PlayerAction* SubmitAction() const { return submit_.lock().get(); }
    void SetSubmitAction(PlayerAction* action);
    PlayerAction* CancelAction() const { return cancel_.lock().get(); }
    void SetCancelAction(PlayerAction* action);
    PlayerTwoAxisAction* MoveAction() const { return move_.lock().get(); }
    void SetMoveAction(PlayerTwoAxisAction* action);

    void Process() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    engine::MoveDirection Direction() const;

    std::weak_ptr<PlayerAction> submit_;
    std::weak_ptr<PlayerAction> cancel_;
    std::weak_ptr<PlayerTwoAxisAction> move_;
    engine::MoveDirection lastDirection_ = engine::MoveDirection::None;
    double nextMoveTime_ = 0.0;
};

} // namespace inputkit

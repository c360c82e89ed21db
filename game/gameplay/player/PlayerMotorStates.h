#pragma once
// The motor's seven states, twins of the controller's. Their updates do nothing: the motor works in
// the physics step, and the states only set it up on the way in and out.
#include "game/core/FsmState.h"

namespace gloamwick {

class PlayerMotor;

class PlayerMotorDefaultState final : public FsmState<PlayerMotor> {
  public:
    void Begin() override;
    void Update(float) override {}
};

class PlayerMotorHiddenState final : public FsmState<PlayerMotor> {
  public:
    void Begin() override;
    void Update(float) override {}
    void End() override;
};

class PlayerMotorOverStainState final : public FsmState<PlayerMotor> {
  public:
    void Begin() override;
    void CheckTransitions() override { FsmState::CheckTransitions(); }
    void Update(float) override {}
    void End() override;
};

class PlayerMotorKnockedDownState final : public FsmState<PlayerMotor> {
  public:
    void Begin() override;
    void Update(float) override {}
};

class PlayerMotorCleaningState final : public FsmState<PlayerMotor> {
  public:
    void Begin() override;
    void CheckTransitions() override { FsmState::CheckTransitions(); }
    void Update(float) override {}
    void End() override;
};

class PlayerMotorTeleportState final : public FsmState<PlayerMotor> {
  public:
    void Begin() override;
    void CheckTransitions() override;
    void Update(float) override {}
    void End() override;
};

class PlayerMotorExitState final : public FsmState<PlayerMotor> {
  public:
    void Begin() override;
    void Update(float) override {}
};

} // namespace gloamwick

#pragma once
// The player controller's seven states. Each puts the motor into its twin state and sets the
// animation; only the default, over-stain and cleaning states change state by themselves.
#include "engine/Ref.h"
#include "game/core/FsmState.h"

namespace gloamwick {

class CleaningTool;
class PlayerController;

class PlayerDefaultState final : public FsmState<PlayerController> {
  public:
    void Begin() override;
    void CheckTransitions() override;
    void Update(float dt) override;
};

class PlayerHiddenState final : public FsmState<PlayerController> {
  public:
    void Begin() override;
    void Update(float) override {}
    void End() override;
};

class PlayerOverStainState final : public FsmState<PlayerController> {
  public:
    void Begin() override;
    void CheckTransitions() override;
    void Update(float) override {}
    void End() override;
};

class PlayerKnockedDownState final : public FsmState<PlayerController> {
  public:
    bool DownReported = false;

    void Begin() override;
    void Update(float dt) override;
};

class PlayerTeleportState final : public FsmState<PlayerController> {
  public:
    bool SeenAtStart = false;
    // The mop: its object is away while the player is in a passage.
    engine::Ref<CleaningTool> HiddenChild;

    void OnInitialized() override;
    void Begin() override;
    void Update(float) override {}
    void End() override;
};

class PlayerCleaningState final : public FsmState<PlayerController> {
  public:
    void OnInitialized() override { FsmState::OnInitialized(); }
    void Begin() override;
    void CheckTransitions() override;
    void Update(float dt) override;
    void End() override;
};

class PlayerExitState final : public FsmState<PlayerController> {
  public:
    void Begin() override;
    void Update(float) override {}
};

} // namespace gloamwick

#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "game/core/ActionCode.h"

namespace gloamwick {

class CameraTransition;
class PlayerAction;

// Hands the controls' action codes to the player's actions: 0 primary, 1 right trigger, 2 secondary,
// 3 the camera view. While the camera view is open it owns the buttons.
class PlayerActionInput : public engine::MonoBehaviour {
  public:
    engine::Ref<PlayerAction> SecondaryAction;
    engine::Ref<PlayerAction> PrimaryAction;
    engine::Ref<CameraTransition> CameraAction;
    engine::Ref<PlayerAction> RightTriggerAction;

    void OnEnable() override;
    void OnDisable() override;
    void OnActionPressed(ActionCode code);
    void OnActionReleased(ActionCode code);

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    PlayerAction& ActionFor(ActionCode code) const;
};

} // namespace gloamwick

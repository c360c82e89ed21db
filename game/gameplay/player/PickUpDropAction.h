#pragma once
#include "engine/Ref.h"
#include "game/gameplay/player/PlayerAction.h"

namespace gloamwick {

class CarriedObjectHolder;
class InteractionSensor;
class PlayerMotor;

// The carry button: picks up the carriable object within reach, or puts the carried one down, into an
// open container when one is within reach. A load of weight w slows the player to (1 - w) of his
// speed and makes him louder.
class PickUpDropAction : public PlayerAction {
  public:
    engine::Ref<InteractionSensor> Sensor;
    engine::Ref<PlayerMotor> Motor;
    engine::Ref<CarriedObjectHolder> Holder;

    void Awake() override;
    void MarkPerforming() override { Perform(); }
    void Perform();
    void PickUp();
    void Drop();
};

} // namespace gloamwick

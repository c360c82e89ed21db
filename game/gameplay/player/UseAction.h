#pragma once
#include "engine/Ref.h"
#include "game/gameplay/player/PlayerAction.h"

namespace gloamwick {

class Interactable;
class InteractionSensor;

// The use button: uses the interactable the sensor has within reach, or one a scripted sequence has
// forced. Containers are used only by dropping something onto them.
class UseAction : public PlayerAction {
  public:
    engine::Ref<Interactable> ForcedInteractable;
    engine::Ref<InteractionSensor> Sensor;

    void Awake() override;
    void MarkPerforming() override { Perform(); }
    void Perform();

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

/*
 * Turns one button press into a pick-up or a drop, depending on whether something is carried. Both
 * paths go through the holder and then bring the motor's speed factor, the animator's look and the
 * HUD preset in line with the load. The slowdown is multiplied in and divided out again, so each
 * load taken up has to be taken out once, by a drop or by a swap.
 */
#include "game/gameplay/player/PickUpDropAction.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/gameplay/interaction/InteractionSensor.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"
#include "game/gameplay/player/CarriedObjectHolder.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/gameplay/player/PlayerMotor.h"
#include "game/input/HudPresets.h"

namespace gloamwick {

GLOAMWICK_CLASS(PickUpDropAction, PlayerAction) {}

void PickUpDropAction::Awake() {
    PlayerAction::Awake();
    Sensor = gameObject()->GetComponentInChildren<InteractionSensor>(true);
    Motor = GetComponent<PlayerMotor>();
    Holder = GetComponent<CarriedObjectHolder>();
}

void PickUpDropAction::Perform() {
    if (Blocked || PlayerController::IsHidden()) return;
    // The qualified call only sets the flag; an unqualified one would reach this class's override,
    // which calls Perform again without end.
    PlayerAction::MarkPerforming();
    if (CarriedObjectHolder::IsCarrying())
        Drop();
    else
        PickUp();
}

void PickUpDropAction::PickUp() {
    auto* carried = dynamic_cast<CarriableObject*>(Sensor->CarrySlot.get());
    if (carried == nullptr) return;
    DirectionalSpineAnimator& animator = *Animator;
    animator.Apply(CharacterAnimation::Carrying, animator.IsMoving(), CharacterSkin::Default, true,
                   animator.Direction);
    PlayerMotor& motor = *Motor;
    // In a swap the old load's slowdown comes out before the new one goes in: from weight 0.2 to
    // 0.5 the factor goes 0.8 / 0.8 = 1, then 1 * 0.5 = 0.5.
    if (CarriableObject* previous = Holder->Hold(carried))
        motor.SetSpeedFactor(motor.SpeedFactor / (1.0f - previous->Weight));
    motor.SetSpeedFactor(motor.SpeedFactor * (1.0f - carried->Weight));
    if (HudPresets* hud = HudPresets::Find()) hud->ApplyPresetC();
}

void PickUpDropAction::Drop() {
    Interactable* target = Sensor->UseSlot.get();
    bool delivered = false;
    if (target != nullptr && target->PromptType == Interactable::kContainer && !target->IsClosed()) {
        target->Use();
        delivered = true;
    }
    CarriableObject* released = Holder->Release(!delivered);
    if (released == nullptr) return;
    // Read before Consume, because the slowdown is undone only after the object has been used up.
    const float weight = released->Weight;
    if (delivered) {
        GameEvents::RaiseObjectDelivered(released->gameObject());
        released->Consume();
        if (LevelManager* levels = GameManager::LevelManager()) levels->AddDelivery();
    }
    PlayerMotor& motor = *Motor;
    // The inverse of the pick-up: with weight 0.3 a factor of 0.7 becomes 0.7 / 0.7 = 1.
    motor.SetSpeedFactor(motor.SpeedFactor / (1.0f - weight));
    DirectionalSpineAnimator& animator = *Animator;
    animator.Apply(CharacterAnimation::Normal, animator.IsMoving(), CharacterSkin::Configured, true,
                   animator.Direction);
    if (HudPresets* hud = HudPresets::Find()) hud->RestoreSaved();
}

} // namespace gloamwick

#pragma once
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "game/gameplay/interaction/Interactable.h"

namespace engine {
class Behaviour;
class SpriteRenderer;
} // namespace engine

namespace gloamwick {

class CarriedValue;
class GameEntity;

// An object the player can pick up and carry (prompt type 3). While carried it is out of offer, its
// floor picture and collider are off; put down it lies where the player stood, or it is used up when
// it went into a container.
class CarriableObject : public Interactable {
  public:
    // The child whose sprite shows the object lying on the floor.
    static constexpr const char* kSpriteChildName = "Floor Sprite";

    CarriableObject() { PromptType = kCarriable; }

    // The noise made when it is put down.
    float DropNoiseRadius = 0.0f;
    engine::Ref<GameEntity> DropNoiseTarget;
    // How much the load slows the player: he walks at (1 - Weight) of his speed. Below 1: the scene
    // refuses a heavier one, since putting it down divides by (1 - Weight).
    float Weight = 0.0f;
    // The objects of the sound emitters played when it is put down, and at its first pick-up in
    // place of the use sound.
    engine::Ref<engine::GameObject> DropSound;
    engine::Ref<engine::GameObject> FirstPickUpSound;
    // Switched on where it was put down unseen, off while carried: what the guards find lying about.
    engine::Ref<GameEntity> LyingEntity;
    engine::Ref<engine::Behaviour> LyingBehaviour;
    // Left where it lay at its first pick-up.
    engine::Ref<GameEntity> TraceEntity;
    engine::Ref<engine::Behaviour> TraceBehaviour;
    bool PickedUp = false;
    engine::Vector3 StartPosition;
    bool FirstPickUpPending = true;

    void Awake() override;
    void Start() override;
    // Picked up: run by the holder.
    void Use() override;
    void PickUp() { Use(); }
    // Put down: run by the holder.
    virtual void Drop(bool silent);
    // Delivered into a container: the object is used up (kept, out of sight, in the blocking modes).
    virtual void Consume();

    engine::SpriteRenderer* GetSpriteChild();
    // The first one on the object or its children, looked up again when the cached one is gone.
    CarriedValue* GetValueHolder();

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    engine::Ref<engine::SpriteRenderer> spriteChild_;
    engine::Ref<CarriedValue> valueHolder_;
};

} // namespace gloamwick

/*
 * Keeps the one carried object in the static Current slot and runs its pick-up and put-down. Hold
 * empties the slot through Release before filling it, so swapping objects raises CarryChanged with
 * false and then with true. Release chooses the floor picture, clears the slot, moves the object
 * and only then drops it.
 */
#include "game/gameplay/player/CarriedObjectHolder.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/rendering/SpriteRenderer.h"
#include "game/core/ColorPalette.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"

namespace gloamwick {

GLOAMWICK_CLASS(CarriedObjectHolder, engine::MonoBehaviour) {}

void CarriedObjectHolder::Awake() {
    Animator = GetComponentInChildren<DirectionalSpineAnimator>(true);
    // The slot is static and outlives any one holder, so it is emptied here.
    Current = nullptr;
}

// The object must not be null, since it is used without a check.
CarriableObject* CarriedObjectHolder::Hold(CarriableObject* carried) {
    CarriableObject* previous = Release(true);
    Current = carried;
    carried->Use();
    GameEvents::RaiseCarryChanged(true);
    return previous;
}

CarriableObject* CarriedObjectHolder::Release(bool placeOnFloor) {
    CarriableObject* released = Current.get();
    if (released == nullptr) return nullptr;
    // placeOnFloor decides only about the picture; the move, Drop and the event follow either way.
    if (placeOnFloor && released->PromptType == Interactable::kCarriable) {
        const ColorPalette* palette = GameManager::ColorPalette();
        engine::SpriteRenderer* sprite = released->GetSpriteChild();
        if (sprite != nullptr && palette != nullptr) {
            const DirectionalSpineAnimator* animator = Animator.get();
            const engine::Vector2 facing = animator != nullptr ? animator->Direction : engine::Vector2(0, -1);
            // The comparison is exact: (0, 1) and (0, -1) count as vertical, a diagonal such as
            // (0.7, 0.7) as side. Without an animator the facing is (0, -1), so vertical.
            const bool vertical = facing.x == 0.0f && (facing.y == 1.0f || facing.y == -1.0f);
            sprite->SetSprite(vertical ? palette->CarriedSpriteVertical : palette->CarriedSpriteSide);
            sprite->transform()->SetLocalScale(palette->CarriedSpriteScale);
        }
    }
    // Cleared before Drop and the event, so code they run already sees IsCarrying as false.
    Current = nullptr;
    if (engine::Transform* drop = DropPoint.get()) released->transform()->SetPosition(drop->position());
    released->Drop(false);
    GameEvents::RaiseCarryChanged(false);
    return released;
}

void CarriedObjectHolder::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("DropPoint", DropPoint);
}

} // namespace gloamwick

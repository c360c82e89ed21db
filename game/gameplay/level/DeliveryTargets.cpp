/*
 * Keeps one carriable of the level on show as the delivery target. Awake gathers carriables and
 * places and subscribes to deliveries, Start hides the carriables and picks the first target, and
 * each delivery puts the old target away before PickNext shows another. CurrentTarget, SavedSprite
 * and SavedScale belong to the same target, so PickNext sets them together.
 */
#include "game/gameplay/level/DeliveryTargets.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/rendering/SpriteRenderer.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/GameModes.h"
#include "game/gameplay/level/LevelVariant.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/gameplay/motion/PlacementHandler.h"
#include "game/gameplay/player/CarriableObject.h"

namespace gloamwick {

GLOAMWICK_CLASS(DeliveryTargets, engine::MonoBehaviour) {}

void DeliveryTargets::Awake() {
    for (CarriableObject* carriable : engine::Object::FindObjectsOfType<CarriableObject>())
        Carriables.emplace_back(carriable);
    for (PlacementHandler* place : engine::Object::FindObjectsOfType<PlacementHandler>())
        Places.emplace_back(place);
    GameEvents::add_ObjectDelivered({this, &DeliveryTargets::OnObjectDelivered});
}

void DeliveryTargets::OnDestroy() {
    GameEvents::remove_ObjectDelivered({this, &DeliveryTargets::OnObjectDelivered});
}

void DeliveryTargets::Start() {
    for (const engine::Ref<CarriableObject>& carriable : Carriables) {
        if (!carriable) continue;
        if (GameEntity* trace = carriable->TraceEntity.get()) trace->gameObject()->SetActive(false);
        carriable->gameObject()->SetActive(false);
    }
    CurrentTarget = -1;
    PickNext();
}

// Null for an index outside the list, -1 included, and for an empty reference, so callers must
// check.
CarriableObject* DeliveryTargets::Target() const {
    if (CurrentTarget < 0 || CurrentTarget >= static_cast<int>(Carriables.size())) return nullptr;
    return Carriables[static_cast<std::size_t>(CurrentTarget)].get();
}

void DeliveryTargets::OnObjectDelivered(engine::GameObject* /*delivered*/) {
    if (CarriableObject* target = Target()) {
        // The look goes back first: PickNext overwrites SavedSprite, SavedScale and CurrentTarget,
        // after which the old target's values would be lost.
        Restore();
        target->gameObject()->SetActive(false);
    }
    PickNext();
}

void DeliveryTargets::Restore() {
    CarriableObject* target = Target();
    engine::SpriteRenderer* sprite = target != nullptr ? target->GetSpriteChild() : nullptr;
    if (sprite == nullptr) return;
    sprite->SetSprite(SavedSprite);
    sprite->transform()->SetLocalScale(SavedScale);
}

void DeliveryTargets::PickNext() {
    CurrentTarget = DeliveryMode::PickNextTarget(static_cast<int>(Carriables.size()), CurrentTarget);
    // The mode keeps its own copy of the index, written at each pick; in a mode that is not a
    // DeliveryMode, or without a GameManager, only this object is updated.
    if (auto* mode = dynamic_cast<DeliveryMode*>(
            GameManager::Instance() != nullptr ? GameManager::Instance()->CurrentMode.get() : nullptr))
        mode->CurrentTarget = CurrentTarget;
    CarriableObject* target = Target();
    if (target == nullptr) return; // no carriables left in the level: nothing to deliver
    if (engine::SpriteRenderer* sprite = target->GetSpriteChild()) {
        SavedSprite = sprite->sprite();
        SavedScale = sprite->transform()->localScale();
    }
    // Its own variant's slots, or else every place of the level.
    std::vector<engine::Vector3> candidates;
    // A variant whose slots are all empty gives no candidates; it does not fall back on the
    // level's places.
    if (auto* variant = target->GetComponent<LevelVariant>()) {
        for (const engine::Ref<PlacementHandler>& slot : variant->Slots)
            if (slot) candidates.push_back(slot->transform()->position());
    } else {
        for (const engine::Ref<PlacementHandler>& place : Places)
            if (place) candidates.push_back(place->transform()->position());
    }
    // One place or none: back where it lay at the start. Several: another place than where it is.
    if (candidates.size() <= 1) {
        target->transform()->SetPosition(target->StartPosition);
    } else if (const int place = DeliveryMode::PickPlace(candidates, target->transform()->position());
               place >= 0) {
        // Reached only with two or more candidates and a pick of 0 or above; a negative pick
        // leaves the target where it lies.
        target->transform()->SetPosition(candidates[static_cast<std::size_t>(place)]);
    }
    target->gameObject()->SetActive(true);
}

} // namespace gloamwick

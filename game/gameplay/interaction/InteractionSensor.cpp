/*
 * Tracks the interactables around the player and gives the nearest reachable ones a slot and a
 * prompt. Trigger events fill and empty Nearby; Update then walks that list each frame, refreshes
 * each valid entry and either takes its slot away through Lose or lets it compete through Choose.
 * Game events clear the slots or the list when carrying, collecting, delivering or teleporting
 * changes the situation. Prompts and highlights belong to the entries and are changed only through
 * their methods.
 */
#include "game/gameplay/interaction/InteractionSensor.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/gameplay/motion/PhysicsUtil.h"

#include <algorithm>

namespace gloamwick {

GLOAMWICK_CLASS(InteractionSensor, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(ClearUseSlot);
    GLOAMWICK_METHOD(ClearSlots);
    GLOAMWICK_METHOD(ResetAll);
    GLOAMWICK_METHOD(Shutdown);
}

// Every handler added here is removed in OnDisable, so the two lists must stay matched; otherwise
// enabling again would register a handler twice.
void InteractionSensor::OnEnable() {
    cached_ = transform();
    GameEvents::add_GuardReachedPlayer({this, &InteractionSensor::OnGuardReachedPlayer});
    GameEvents::add_CameraTransitionIn({this, &InteractionSensor::OnCameraTransitionIn});
    GameEvents::add_CameraTransitionOut({this, &InteractionSensor::OnCameraTransitionOut});
    GameEvents::add_CarryChanged({this, &InteractionSensor::OnCarryChanged});
    GameEvents::add_ItemCollected({this, &InteractionSensor::OnItemCollected});
    GameEvents::add_ObjectDelivered({this, &InteractionSensor::OnObjectDelivered});
    GameEvents::add_TeleportRequested({this, &InteractionSensor::OnTeleportRequested});
}

void InteractionSensor::OnDisable() {
    GameEvents::remove_GuardReachedPlayer({this, &InteractionSensor::OnGuardReachedPlayer});
    GameEvents::remove_CameraTransitionIn({this, &InteractionSensor::OnCameraTransitionIn});
    GameEvents::remove_CameraTransitionOut({this, &InteractionSensor::OnCameraTransitionOut});
    GameEvents::remove_CarryChanged({this, &InteractionSensor::OnCarryChanged});
    GameEvents::remove_ItemCollected({this, &InteractionSensor::OnItemCollected});
    GameEvents::remove_ObjectDelivered({this, &InteractionSensor::OnObjectDelivered});
    GameEvents::remove_TeleportRequested({this, &InteractionSensor::OnTeleportRequested});
}

void InteractionSensor::OnTriggerEnter2D(engine::Collider2D* other) {
    auto* entry = other->GetComponent<Interactable>();
    if (entry == nullptr) return;
    // An object can enter through more than one collider; it is listed only once.
    for (const auto& known : Nearby)
        if (known.get() == entry) return;
    Nearby.emplace_back(entry);
    const GameManager* game = GameManager::Instance();
    // Entering the area lights the object before its prompt appears. In the quiet mode the
    // highlight waits until the entry wins a slot and ShowPrompt activates it.
    if (game == nullptr || game->Mode != GameMode::QuietInteraction) entry->Activate(true, false);
}

void InteractionSensor::OnTriggerExit2D(engine::Collider2D* other) {
    auto* entry = other->GetComponent<Interactable>();
    if (entry == nullptr) return;
    // Leaving the area in the same step as the touch (a passage, a knock-back) must not leave the
    // entry holding its slot with its prompt up: the use button would reach across the room.
    Lose(*entry, true, true);
    // Needed besides Lose: HidePrompt leaves the highlight alone when no prompt was showing, as
    // for an entry that was near but never chosen.
    entry->Deactivate(true, true);
    std::erase_if(Nearby, [entry](const engine::Ref<Interactable>& known) { return known.get() == entry; });
}

// Harmless for an entry without a slot, which matters because Update calls it every frame for
// entries out of reach. Choose files an entry under one slot by its type, so one match is enough.
void InteractionSensor::Lose(Interactable& entry, bool clearWanted, bool deactivate) {
    entry.HidePrompt(clearWanted, deactivate);
    if (UseSlot.get() == &entry)
        UseSlot = nullptr;
    else if (CarrySlot.get() == &entry)
        CarrySlot = nullptr;
}

void InteractionSensor::Choose(Interactable& entry) {
    // A reference, so the assignment at the end changes the member itself.
    engine::Ref<Interactable>& slot = entry.PromptType == Interactable::kCarriable ? CarrySlot : UseSlot;
    Interactable* holder = slot.get();
    if (holder == &entry) return;
    if (holder != nullptr) {
        const engine::Vector3 from = cached_->position();
        const float held = engine::Vector3::Distance(from, holder->transform()->position());
        const float offered = engine::Vector3::Distance(from, entry.transform()->position());
        // At equal distance the holder keeps its slot.
        if (!(held > offered)) return;
        holder->HidePrompt(ClearWantedOnLoss, DeactivateOnLoss);
    }
    slot = &entry;
    entry.ShowPrompt(false);
}

void InteractionSensor::Update() {
    if (!cached_) cached_ = transform();
    engine::Collider2D* body = Body.get();
    // From the last entry to the first, so a removal leaves the rest of the walk in place.
    for (std::size_t i = Nearby.size(); i-- > 0;) {
        Interactable* entry = Nearby[i].get();
        // Interactable fills Collider in Start, and a use that leaves its graph running disables
        // the object, so such entries drop out here.
        if (entry == nullptr || !entry->enabled() || entry->Collider.get() == nullptr) {
            if (entry != nullptr) entry->HidePrompt(true, true);
            Nearby.erase(Nearby.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Comes before the tests so that Suspended is current when Choose calls ShowPrompt. It
        // also picks up changes that arrive without an event, such as the player being locked.
        entry->Refresh();
        engine::Collider2D* collider = entry->Collider.get();
        if (body == nullptr || !body->IsTouching(collider)) {
            // Out of touch, the wish for the prompt is always cleared, so a later Resume cannot
            // bring it back. A blocked entry below follows ClearWantedOnLoss instead.
            Lose(*entry, true, DeactivateOnLoss);
            continue;
        }
        const engine::Vector3 at = cached_->position();
        // A layer number turned into a mask: layer 3 gives 8.
        const int ownLayer = 1 << entry->gameObject()->layer();
        if (PhysicsUtil::IsBlocked(collider, engine::Vector2(at.x, at.y), ownLayer, BlockingLayers.value)) {
            Lose(*entry, ClearWantedOnLoss, DeactivateOnLoss);
            continue;
        }
        Choose(*entry);
    }
}

void InteractionSensor::OnObjectDelivered(engine::GameObject* delivered) {
    if (delivered == nullptr) return;
    auto* entry = delivered->GetComponentInChildren<Interactable>(true);
    if (entry == nullptr) return;
    // Only the list entry goes; the prompt and the slots are not touched here.
    std::erase_if(Nearby, [entry](const engine::Ref<Interactable>& known) { return known.get() == entry; });
}

// Does not hide the prompt. With the slot empty, the next reachable entry takes it without a
// distance test, and the others then compete against it.
void InteractionSensor::ClearUseSlot() {
    UseSlot = nullptr;
}

// Nearby is kept, so the next Update can fill the slots again under the new carry state.
void InteractionSensor::ClearSlots() {
    if (Interactable* held = CarrySlot.get()) held->HidePrompt(true, true);
    if (Interactable* held = UseSlot.get()) held->HidePrompt(true, true);
    CarrySlot = nullptr;
    UseSlot = nullptr;
}

void InteractionSensor::ResetAll() {
    std::erase_if(Nearby, [](const engine::Ref<Interactable>& known) { return known.get() == nullptr; });
    // The entries are moved out first, so Nearby is already empty when their methods run and the
    // loop does not depend on it.
    const std::vector<engine::Ref<Interactable>> entries = std::move(Nearby);
    Nearby.clear();
    for (const auto& known : entries) {
        if (Interactable* entry = known.get()) {
            entry->HidePrompt(true, true);
            entry->Deactivate(true, true);
        }
    }
}

void InteractionSensor::Shutdown() {
    // The trigger goes off before the list is emptied, so that it does not collect new entries
    // afterwards.
    if (auto* trigger = GetComponent<engine::Collider2D>()) trigger->SetEnabled(false);
    const std::vector<engine::Ref<Interactable>> entries = std::move(Nearby);
    Nearby.clear();
    for (const auto& known : entries)
        if (Interactable* entry = known.get()) entry->HidePrompt(true, true);
}

void InteractionSensor::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("BlockingLayers", BlockingLayers);
    v.Field("Body", Body);
    v.Field("ClearWantedOnLoss", ClearWantedOnLoss);
    v.Field("DeactivateOnLoss", DeactivateOnLoss);
}

} // namespace gloamwick

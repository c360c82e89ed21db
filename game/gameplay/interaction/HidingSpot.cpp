/*
 * Switches the player between hidden and visible each time the prop is triggered. Trigger first
 * lets the base class accept the use, then flips Occupied and passes the new state to the player
 * controller, the event hub, the prompt and the sound player. The peek points are looked up on
 * demand and cached.
 */
#include "game/gameplay/interaction/HidingSpot.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "game/core/GameEvents.h"
#include "game/core/ISfxPlayer.h"
#include "game/core/PersistentService.h"
#include "game/gameplay/interaction/Interactable.h"
#include "game/gameplay/interaction/PeekPoints.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/gameplay/player/UseAction.h"

namespace gloamwick {

GLOAMWICK_CLASS(HidingSpot, AnimatedProp) {
    GLOAMWICK_METHOD(Reopen);
}

void HidingSpot::Awake() {
    AnimatedProp::Awake();
    Transform = transform();
    UseAction = engine::Object::FindObjectOfType<gloamwick::UseAction>();
}

bool HidingSpot::Trigger() {
    // A use refused by the base changes nothing here.
    if (!AnimatedProp::Trigger()) return false;
    // A caught player neither hides nor comes out; the spot stays busy until it is re-armed.
    if (!PlayerController::IsActive()) return true;
    // Flipped before the calls below, which all work from the new state.
    Occupied = !Occupied;
    PlayerController::SetHidden(Occupied);
    GameEvents::RaiseHidingChanged(Occupied, this);
    gloamwick::Interactable* interactable = Interactable.get();
    if (Occupied)
        if (gloamwick::UseAction* use = UseAction.get()) use->ForcedInteractable = interactable;
    if (interactable != nullptr) interactable->ShowPrompt(true);
    if (engine::GameObject* sound = (Occupied ? EnterSound : LeaveSound).get())
        if (ISfxPlayer* audio = PersistentService<ISfxPlayer>()) audio->PlayEmitterOf(sound, false, 0.0f);
    // Freed at once, so that the next use can bring the player out again.
    SetBusy(false);
    return true;
}

PeekPoints* HidingSpot::GetPeekPoints() {
    // Only a found component is cached; while there is none, each call searches again.
    if (!PeekPointsCache) PeekPointsCache = GetComponent<PeekPoints>();
    return PeekPointsCache.get();
}

void HidingSpot::EnsurePeekPoints() {
    // Adds one only when the lookup finds none, so repeated calls do not pile up components.
    if (GetPeekPoints() == nullptr) PeekPointsCache = gameObject()->AddComponent<PeekPoints>();
}

void HidingSpot::VisitFields(engine::FieldVisitor& v) {
    AnimatedProp::VisitFields(v);
    v.Field("EnterSound", EnterSound);
    v.Field("LeaveSound", LeaveSound);
}

} // namespace gloamwick

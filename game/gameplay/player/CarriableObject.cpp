/*
 * Moves a carried object between lying, carried and used up. Use hides the floor sprite, turns off
 * the collider and suspends the interaction; Drop reverses this and resumes it, so the two are
 * meant to alternate. Consume ends the cycle by silencing the object and, outside the blocking
 * modes, destroying it. The lying and trace markers start switched off and are driven from here.
 */
#include "game/gameplay/player/CarriableObject.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/content/FieldProblem.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/rendering/SpriteRenderer.h"
#include "game/core/ColorPalette.h"
#include "game/core/GameManager.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/gameplay/player/CarriedValue.h"
#include "game/gameplay/player/IEnemyManager.h"
#include "kits/behaviour/GraphOwner.h"

namespace gloamwick {

GLOAMWICK_CLASS(CarriableObject, Interactable) {
    GLOAMWICK_METHOD(Consume);
}

namespace {
void SetEntity(GameEntity* entity, bool active) {
    if (entity != nullptr) entity->SetActive(active);
}
void SetBehaviour(engine::Behaviour* behaviour, bool enabled) {
    if (behaviour != nullptr) behaviour->SetEnabled(enabled);
}
} // namespace

void CarriableObject::Awake() {
    StartPosition = transform()->position();
}

void CarriableObject::Start() {
    Interactable::Start();
    // Nothing has been put down or picked up yet, so the markers for both stay off until Drop and
    // Use call for them.
    SetEntity(LyingEntity.get(), false);
    SetEntity(TraceEntity.get(), false);
    SetBehaviour(LyingBehaviour.get(), false);
    SetBehaviour(TraceBehaviour.get(), false);
}

// Looks the child up by name on first need and again if the cached sprite is gone. The result is
// null when there is no such child, and callers check for that.
engine::SpriteRenderer* CarriableObject::GetSpriteChild() {
    if (!spriteChild_) {
        if (engine::Transform* child = transform()->Find(kSpriteChildName))
            spriteChild_ = child->GetComponent<engine::SpriteRenderer>();
    }
    return spriteChild_.get();
}

CarriedValue* CarriableObject::GetValueHolder() {
    if (!valueHolder_) valueHolder_ = GetComponentInChildren<CarriedValue>(true);
    return valueHolder_.get();
}

void CarriableObject::Use() {
    PickedUp = true;
    if (engine::SpriteRenderer* sprite = GetSpriteChild()) sprite->SetEnabled(false);
    if (engine::Collider2D* collider = Collider.get()) collider->SetEnabled(false);
    SetEntity(LyingEntity.get(), false);
    SetBehaviour(LyingBehaviour.get(), false);
    if (GameEntity* trace = TraceEntity.get()) {
        // In a blocking mode the trace is hidden and stays attached, so the object keeps its
        // reference to it.
        if (GameManager::IsBlockingMode()) {
            trace->gameObject()->SetActive(false);
        } else {
            trace->SetActive(true);
            SetBehaviour(TraceBehaviour.get(), true);
            // Detached with its world position kept, so the trace stays behind when the object
            // moves away.
            trace->transform()->SetParent(nullptr, true);
            // Forgetting the trace makes this a one-time step: later pick-ups find null and skip
            // the block.
            TraceEntity = nullptr;
        }
    }
    // An object already suspended is still hidden above, but makes no noise or sound, does not
    // invoke OnUse, and keeps its first pick-up sound for later.
    if (Suspended) return;
    MakeNoise(NoiseTarget.get(), NoiseRadius);
    if (FirstPickUpPending) {
        FirstPickUpPending = false;
        PlaySound(FirstPickUpSound.get());
    } else {
        PlaySound(UseSound.get());
    }
    OnUse.Invoke();
    Suspend();
}

void CarriableObject::Drop(bool silent) {
    if (engine::SpriteRenderer* sprite = GetSpriteChild()) sprite->SetEnabled(true);
    if (engine::Collider2D* collider = Collider.get()) collider->SetEnabled(true);
    // If the player has been seen, the lying marker stays off, as Use left it.
    if (!IEnemyManager::PlayerSeen()) {
        SetEntity(LyingEntity.get(), true);
        SetBehaviour(LyingBehaviour.get(), true);
    }
    if (CarriedValue* value = GetValueHolder())
        if (const ColorPalette* palette = GameManager::ColorPalette()) value->Value = palette->DropSetting;
    Resume();
    // A silent drop has by now restored the object in full; only the noise and the sound are left
    // out.
    if (silent) return;
    MakeNoise(DropNoiseTarget.get(), DropNoiseRadius);
    PlaySound(DropSound.get());
}

void CarriableObject::Consume() {
    StopSound(DropSound.get());
    StopSound(FirstPickUpSound.get());
    StopSound(UseSound.get());
    // The graph is started before the destruction below, while its owner is still there.
    if (behaviour::GraphOwner* owner = GraphOwner.get()) owner->StartBehaviour();
    if (!GameManager::IsBlockingMode()) engine::Object::Destroy(gameObject());
}

void CarriableObject::VisitFields(engine::FieldVisitor& v) {
    Interactable::VisitFields(v);
    v.Field("DropNoiseRadius", DropNoiseRadius);
    v.Field("DropNoiseTarget", DropNoiseTarget);
    v.Field("Weight", Weight);
    // Written as a negated comparison so that NaN is reported too. It follows the visit, so a
    // value the visitor has just set is the one tested: 0.25 passes, 1 does not.
    if (!(Weight < 1.0f))
        engine::ReportFieldProblem(
            v, "Weight", "a carried object's weight must be below 1 (it slows the player to 1 - weight)");
    v.Field("DropSound", DropSound);
    v.Field("FirstPickUpSound", FirstPickUpSound);
    v.Field("LyingEntity", LyingEntity);
    v.Field("LyingBehaviour", LyingBehaviour);
    v.Field("TraceEntity", TraceEntity);
    v.Field("TraceBehaviour", TraceBehaviour);
}

} // namespace gloamwick

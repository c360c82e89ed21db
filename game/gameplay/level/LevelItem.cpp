/*
 * Runs the items a player can pick up in a level, including the kinds remembered in the progress
 * record. The base Collect announces the item, hides it and may release a child entity kept
 * dormant since Start. The derived classes build on the base Start and Collect and add their own
 * steps: story-only removal, a flag or unlock check, and the matching write through LevelManager.
 * A find written by Collect is thus what makes a later Start remove the object.
 */
#include "game/gameplay/level/LevelItem.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/Serialization.h"
#include "engine/content/FieldProblem.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/rendering/Renderer.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/LevelManager.h"
#include "game/core/ProgressRecord.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/gameplay/player/IEnemyManager.h"

namespace gloamwick {

GLOAMWICK_CLASS(LevelItem, GraphInteractable) {}
GLOAMWICK_CLASS(GameStateToggledObject, LevelItem) {
    GLOAMWICK_METHOD(SetFirstLayer);
    GLOAMWICK_METHOD(SetSecondLayer);
}
GLOAMWICK_CLASS(VariantPickup, GameStateToggledObject) {}
GLOAMWICK_CLASS(LevelUnlockPickup, GameStateToggledObject) {}
GLOAMWICK_CLASS(SavedCollectible, GameStateToggledObject) {}

namespace {
// No GameManager counts as story mode, which keeps story-only items in place.
int Mode() {
    const GameManager* game = GameManager::Instance();
    return game != nullptr ? game->Mode : GameMode::Story;
}
// Null without a LevelManager or a record; callers then treat nothing as found, so the item stays.
const ProgressRecord* Progress() {
    const LevelManager* levels = GameManager::LevelManager();
    return levels != nullptr ? levels->Progress.get() : nullptr;
}
// A find held from an earlier play leaves the level; the record's flags read clamped to its 11.
void RemoveIfFound(engine::GameObject* object, int flag) {
    if (const ProgressRecord* progress = Progress(); progress != nullptr && progress->GetFlag(flag))
        engine::Object::Destroy(object);
}
void RecordFound(int flag) {
    if (LevelManager* levels = GameManager::LevelManager()) levels->SetFlag(flag);
}
} // namespace

void LevelItem::Start() {
    GraphInteractable::Start();
    // Leaves before the renderer and collider are looked up. Only this function ends here: a
    // derived Start carries on and may ask for the same object's destruction again.
    if (GameMode::IsDelivery(Mode())) {
        engine::Object::Destroy(gameObject());
        return;
    }
    if (GameEntity* entity = GetComponentInChildren<GameEntity>()) {
        ChildEntity = entity;
        // Takes the first behaviour on the child's object other than the entity itself; later ones
        // are left as they are.
        for (engine::Behaviour* behaviour : entity->gameObject()->GetComponents<engine::Behaviour>())
            if (behaviour != entity) {
                ChildBehaviour = behaviour;
                break;
            }
        if (engine::Behaviour* behaviour = ChildBehaviour.get()) behaviour->SetEnabled(false);
        entity->SetActive(false);
    }
    OwnRenderer = GetComponent<engine::Renderer>();
    Collider = GetComponent<engine::Collider2D>();
}

void LevelItem::Collect() {
    if (Collected) return;
    // Set before the event, so a handler that calls Collect again returns at once instead of
    // raising it twice.
    Collected = true;
    GameEvents::RaiseItemCollected(this);
    HidePrompt(true, true);
    if (engine::Renderer* own = OwnRenderer.get()) own->SetEnabled(false);
    for (const auto& hidden : HiddenRenderers)
        if (engine::Renderer* renderer = hidden.get()) renderer->SetEnabled(false);
    if (engine::Collider2D* collider = Collider.get()) collider->SetEnabled(false);
    // PlayerSeen is asked once, at the pick-up: a true answer leaves the child switched off, since
    // a later Collect returns at the top.
    if (GameEntity* entity = ChildEntity.get(); entity != nullptr && !IEnemyManager::PlayerSeen()) {
        if (engine::Behaviour* behaviour = ChildBehaviour.get()) behaviour->SetEnabled(true);
        entity->SetActive(true);
    }
    SetEnabled(false);
}

void LevelItem::OnCameraTransitionIn() {
    if (!Collected) GraphInteractable::OnCameraTransitionIn();
}

void LevelItem::OnCameraTransitionOut() {
    if (!Collected) GraphInteractable::OnCameraTransitionOut();
}

void LevelItem::VisitFields(engine::FieldVisitor& v) {
    GraphInteractable::VisitFields(v);
    v.Field("Kind", Kind);
    v.Field("HiddenRenderers", HiddenRenderers);
}

void GameStateToggledObject::Start() {
    LevelItem::Start();
    if (Mode() != GameMode::Story) engine::Object::Destroy(gameObject());
}

void GameStateToggledObject::Activate(bool remember, bool always) {
    if (PromptShown) LevelItem::Activate(remember, always);
}

namespace {
void MoveToLayer(engine::GameObject& object, const char* name) {
    // A negative index means there is no layer of that name, and the object keeps the one it has.
    if (const int layer = engine::ProjectSettings::NameToLayer(name); layer >= 0) object.SetLayer(layer);
}
} // namespace

// Ignored while the prompt is shown, whereas SetSecondLayer applies at any time.
void GameStateToggledObject::SetFirstLayer() {
    if (!PromptShown) MoveToLayer(*gameObject(), kFirstLayer);
}

void GameStateToggledObject::SetSecondLayer() {
    MoveToLayer(*gameObject(), kSecondLayer);
}

// Deactivates before handing over to the base, whatever the two arguments are.
bool GameStateToggledObject::HidePrompt(bool clearWanted, bool deactivate) {
    Deactivate(true, true);
    return LevelItem::HidePrompt(clearWanted, deactivate);
}

void VariantPickup::Start() {
    GameStateToggledObject::Start();
    RemoveIfFound(gameObject(), VariantIndex);
}

void VariantPickup::Collect() {
    GameStateToggledObject::Collect();
    RecordFound(VariantIndex);
}

void VariantPickup::VisitFields(engine::FieldVisitor& v) {
    GameStateToggledObject::VisitFields(v);
    v.Field("VariantIndex", VariantIndex);
    // Checked after the field is visited, so a value just read in is the one tested. Since flag
    // reads are clamped, an index of 12 would otherwise be taken for flag 10.
    if (VariantIndex < 0 || VariantIndex >= ProgressRecord::ItemCount)
        engine::ReportFieldProblem(v, "VariantIndex", "a variant flag is one of 0 to 10");
}

void SavedCollectible::Start() {
    GameStateToggledObject::Start();
    RemoveIfFound(gameObject(), ItemIndex);
}

void SavedCollectible::Collect() {
    // Collected already (the item is off), a second use would save and report the find again.
    if (Collected) return;
    GameStateToggledObject::Collect();
    RecordFound(ItemIndex);
}

void SavedCollectible::VisitFields(engine::FieldVisitor& v) {
    GameStateToggledObject::VisitFields(v);
    v.Field("ItemIndex", ItemIndex);
}

// The unlocked level is itself the record of this find, so no item flag is used: the pickup goes
// if the level is already open, however that came about.
void LevelUnlockPickup::Start() {
    GameStateToggledObject::Start();
    if (const ProgressRecord* progress = Progress();
        progress != nullptr && progress->IsLevelUnlocked(LevelIndex))
        engine::Object::Destroy(gameObject());
}

void LevelUnlockPickup::Collect() {
    GameStateToggledObject::Collect();
    if (LevelManager* levels = GameManager::LevelManager()) levels->UnlockLevel(LevelIndex);
}

void LevelUnlockPickup::VisitFields(engine::FieldVisitor& v) {
    GameStateToggledObject::VisitFields(v);
    v.Field("LevelIndex", LevelIndex);
}

} // namespace gloamwick

#pragma once
#include "engine/Ref.h"
#include "game/gameplay/interaction/GraphInteractable.h"

#include <vector>

namespace gloamwick {

// Something the player collects in a level: when its use reaches its active phase it is collected,
// tells the hub, disappears and wakes the hidden entity the guards can react to (unless a guard sees
// the player). Kind 1 does not count for the level's goal. No item exists in the delivery modes.
class LevelItem : public GraphInteractable {
  public:
    static constexpr int kExtra = 1;

    int Kind = 0;
    std::vector<engine::Ref<engine::Renderer>> HiddenRenderers;
    bool Collected = false;
    engine::Ref<engine::Renderer> OwnRenderer;
    engine::Ref<GameEntity> ChildEntity;
    engine::Ref<engine::Behaviour> ChildBehaviour;

    void Start() override;
    void Collect() override;
    void OnCameraTransitionIn() override;
    void OnCameraTransitionOut() override;

    void VisitFields(engine::FieldVisitor& visitor) override;
};

// A level item that exists only in story mode; highlighted only together with its prompt. The level
// content moves it between two layers (the second one out of the way of the game's raycasts).
class GameStateToggledObject : public LevelItem {
  public:
    static constexpr const char* kFirstLayer = "Default";
    static constexpr const char* kSecondLayer = "Ignore Raycast";

    void Start() override;
    // To the first layer, unless its prompt is showing.
    void SetFirstLayer();
    void SetSecondLayer();
    void Activate(bool remember, bool always) override;
    bool HidePrompt(bool clearWanted, bool deactivate) override;
};

// A story-mode pickup that sets one of the eleven variant flags; gone at start when the flag is set.
class VariantPickup : public GameStateToggledObject {
  public:
    int VariantIndex = 0;

    void Start() override;
    void Collect() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

// A story-mode find whose collection is saved: it sets found-item flag ItemIndex (0 to 10; an index
// outside them reads and sets the nearest) and is gone at start once that flag is set.
class SavedCollectible : public GameStateToggledObject {
  public:
    int ItemIndex = 0;

    void Start() override;
    void Collect() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

// A story-mode pickup that unlocks one level entry (extra scene i is level 20 + i); gone at start
// when that level is unlocked already.
class LevelUnlockPickup : public GameStateToggledObject {
  public:
    int LevelIndex = 0;

    void Start() override;
    void Collect() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

// What the game mode's settings change at once in a level's gameplay objects. The mode writes the
// settings at each level start and calls this; components built later read ModeSettings themselves
// (docs/game-modes.md).
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/rendering/Camera.h"
#include "game/core/ModeSettings.h"
#include "game/gameplay/interaction/InteractionSensor.h"
#include "game/gameplay/level/DeliveryTargets.h"
#include "game/gameplay/player/CameraTransition.h"

namespace gloamwick {

namespace {

// The two layers the layer-toggle mode swaps in the main camera (the one tagged MainCamera): what it normally
// hides and what it normally shows.
constexpr const char* kToggledLayers[] = {"ModeHidden", "ModeShown"};

void ToggleViewLayers() {
    int mask = 0;
    for (const char* name : kToggledLayers)
        if (const int layer = engine::LayerMask::NameToLayer(name); layer >= 0) mask |= 1 << layer;
    if (engine::Camera* camera = engine::Camera::main()) camera->SetCullingMask(camera->cullingMask() ^ mask);
    if (CameraTransition* view = engine::Object::FindObjectOfType<CameraTransition>())
        view->OverviewCullingMask = view->OverviewCullingMask.value | mask;
    if (InteractionSensor* sensor = engine::Object::FindObjectOfType<InteractionSensor>()) {
        sensor->ClearWantedOnLoss = true;
        sensor->DeactivateOnLoss = true;
    }
}

void ApplyModeToLevel(const ModeSettings& settings) {
    // The player's camera view ignores its button in the modes that block it.
    if (settings.CameraActionBlocked) {
        if (CameraTransition* view = engine::Object::FindObjectOfType<CameraTransition>())
            view->SetBlocked(true);
    }
    if (settings.ToggleViewLayers) ToggleViewLayers();
    // The delivery modes: one carriable after another is the goal.
    if (settings.DeliveryGoal)
        engine::GameObject::Create("Delivery Targets")->AddComponent<DeliveryTargets>();
}

[[maybe_unused]] const bool installed = [] {
    ModeSettings::ApplyToLevel = ApplyModeToLevel;
    return true;
}();

} // namespace

} // namespace gloamwick

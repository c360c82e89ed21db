/*
 * Keeps the list of enabled on-screen controls and the finger each one holds. Enabling a control
 * enters it in the list and disabling takes it out, while touches pass through the base to the
 * hooks of the derived control.
 */
#include "kits/input/TouchControl.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "kits/input/TouchManager.h"
#include "kits/input/TouchSprite.h"

#include <algorithm>

namespace inputkit {

namespace {
// A plain bool stays readable after the registry is destroyed at exit, so a control disabled that
// late leaves the dead list alone.
bool registryAlive = false;
struct Registry {
    Registry() { registryAlive = true; }
    ~Registry() { registryAlive = false; }
    std::vector<TouchControl*> controls;
};
Registry& Controls() {
    static Registry registry;
    return registry;
}
} // namespace

const std::vector<TouchControl*>& TouchControl::EnabledControls() {
    return Controls().controls;
}

void TouchControl::OnEnable() {
    Controls().controls.push_back(this);
    SetSpritesVisible(ShouldShow());
}

void TouchControl::OnDisable() {
    // Lets go of the finger now, so that the control does not come back enabled still holding it.
    if (HasTouch()) EndTouch();
    SetSpritesVisible(false);
    if (registryAlive) std::erase(Controls().controls, this);
}

void TouchControl::BeginTouch(const engine::Touch& touch) {
    finger_ = touch.fingerId;
    TouchBegan(touch.position);
}

void TouchControl::MoveTouch(const engine::Touch& touch) {
    TouchMoved(touch.position);
}

void TouchControl::EndTouch() {
    // Reset before the hook runs, so HasTouch is already false inside TouchEnded; -1 marks no
    // touch because 0 counts as a finger.
    finger_ = -1;
    TouchEnded();
}

engine::Vector2 TouchControl::SpriteCentre(const TouchSprite& sprite) const {
    const engine::Vector3 p = sprite.Ready() ? sprite.Position() : transform()->position();
    return engine::Vector2(p.x, p.y);
}

bool TouchControl::ShouldShow() const {
    return TouchManager::ControlsEnabled() && isActiveAndEnabled();
}

GLOAMWICK_CLASS(TouchControl, engine::MonoBehaviour) {}

} // namespace inputkit

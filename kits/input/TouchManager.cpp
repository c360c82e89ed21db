/*
 * Hands each engine touch to an on-screen control and gathers the controls' values on one touch
 * device. Enabling a manager makes it the shared instance and attaches its device.
 * UpdateTouchControls then works through that instance once per input frame, between BeginUpdate
 * and CommitUpdate. The on/off switch is shared by the whole kit, not kept per manager.
 */
#include "kits/input/TouchManager.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "kits/input/InputManager.h"
#include "kits/input/TouchControl.h"

#include <algorithm>

namespace inputkit {

namespace {
bool controlsEnabled = true;
engine::Ref<TouchManager> instance;

void ShowControls(bool visible) {
    for (TouchControl* control : TouchControl::EnabledControls())
        control->SetSpritesVisible(visible);
}
} // namespace

TouchManager::TouchManager() : device_(std::make_unique<InputDevice>("Touch Device")) {}

TouchManager::~TouchManager() {
    // device_ is freed once this body ends, so the input manager must give up its raw pointer
    // first.
    InputManager::DetachDevice(device_.get());
}

TouchManager* TouchManager::Instance() {
    return instance.get();
}

bool TouchManager::ControlsEnabled() {
    return controlsEnabled;
}

void TouchManager::SetControlsEnabled(bool enabled) {
    controlsEnabled = enabled;
    if (!enabled) {
        // With the switch off, touches are no longer routed, so a finger lifted later would never
        // release its control.
        for (TouchControl* control : TouchControl::EnabledControls())
            if (control->HasTouch()) control->EndTouch();
    }
    ShowControls(enabled);
}

void TouchManager::OnEnable() {
    instance = this;
    InputManager::AttachDevice(device_.get());
}

void TouchManager::OnDisable() {
    // If A and then B were enabled, disabling A must leave B as the instance.
    if (instance.get() == this) instance = nullptr;
    InputManager::DetachDevice(device_.get());
}

void TouchManager::UpdateTouchControls() {
    TouchManager* manager = instance.get();
    if (manager == nullptr || !manager->isActiveAndEnabled()) return;
    InputDevice& device = manager->Device();
    device.BeginUpdate();
    if (controlsEnabled) {
        // The controls may change while touches are handed out (one could disable another), so work
        // on a copy and skip the ones that have gone.
        const std::vector<TouchControl*> controls = TouchControl::EnabledControls();
        // Only compares pointers, so it must run before a copied control is dereferenced.
        auto enabled = [](TouchControl* c) {
            const auto& now = TouchControl::EnabledControls();
            return std::find(now.begin(), now.end(), c) != now.end();
        };
        for (const engine::Touch& touch : engine::Input::touches()) {
            auto holder = std::find_if(controls.begin(), controls.end(), [&](TouchControl* c) {
                return enabled(c) && c->Finger() == touch.fingerId;
            });
            if (touch.phase == engine::TouchPhase::Began) {
                if (holder != controls.end()) continue;
                // The control enabled last lies on top.
                for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
                    // With A enabled before B and both under the finger, B takes the first touch
                    // and A a second one.
                    if (enabled(*it) && !(*it)->HasTouch() && (*it)->Hit(touch.position)) {
                        (*it)->BeginTouch(touch);
                        break;
                    }
                }
            } else if (holder != controls.end()) {
                if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
                    (*holder)->EndTouch();
                else
                    (*holder)->MoveTouch(touch);
            }
        }
        // Runs after all touches are routed, so the values belong to this frame.
        for (TouchControl* control : TouchControl::EnabledControls())
            control->SubmitControlState(device);
    }
    device.CommitUpdate();
}

GLOAMWICK_CLASS(TouchManager, engine::MonoBehaviour) {}

} // namespace inputkit

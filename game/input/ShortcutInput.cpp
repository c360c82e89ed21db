/*
 * Runs the developer shortcuts from a controller or the keyboard. Start looks up both targets
 * once; Update leaves at once while the developer tools are off, then tests the controller buttons
 * and after them the keys. Both kinds of input write LastShortcutTime, which the controller branch
 * reads as its lock-out.
 */
#include "game/input/ShortcutInput.h"

#include "engine/ClassRegistry.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "game/core/GameEvents.h"
#include "game/input/ControlsManager.h"
#include "game/input/DeveloperTools.h"
#include "kits/input/InputDevice.h"

namespace gloamwick {

GLOAMWICK_CLASS(ShortcutInput, engine::MonoBehaviour) {}

void ShortcutInput::Start() {
    ToggledObject = engine::GameObject::Find(kToggledObjectName);
    if (engine::GameObject* player = engine::GameObject::Find(kPlayerName))
        Player = player->GetComponent<ControlledPlayer>();
}

void ShortcutInput::Update() {
    if (!DeveloperTools::Enabled()) return;
    const float now = engine::Time::time();
    PersistentControlsManager();
    // With a shortcut at 10.0, a frame at 10.5 returns here, since 10.6 is still ahead, and the
    // keys below are skipped too. Without an active device the keys have no lock-out.
    if (const inputkit::InputDevice* device = ControlsManager::ActiveDevice()) {
        // One lock-out for all three, tested once: several may fire in the same frame.
        if (LastShortcutTime + kLockout > now) return;
        // IsPressed holds for as long as the button is down, so a held button fires again after
        // each lock-out.
        if (device->LeftBumper().IsPressed()) {
            LastShortcutTime = now;
            ToggleObject();
        }
        if (device->Action4().IsPressed()) {
            LastShortcutTime = now;
            GameEvents::RaiseGoalReached();
        }
        if (device->RightBumper().IsPressed()) {
            LastShortcutTime = now;
            ToggleInvisibility();
        }
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::E)) {
        LastShortcutTime = now;
        ToggleObject();
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::F)) {
        LastShortcutTime = now;
        GameEvents::RaiseGoalReached();
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::I)) {
        LastShortcutTime = now;
        ToggleInvisibility();
    }
}

// Does nothing when Start found no such object.
void ShortcutInput::ToggleObject() {
    if (engine::GameObject* object = ToggledObject.get()) object->SetActive(!object->activeSelf());
}

void ShortcutInput::ToggleInvisibility() {
    if (ControlledPlayer* player = Player.get()) player->SetInvisible(!player->IsInvisible());
}

} // namespace gloamwick

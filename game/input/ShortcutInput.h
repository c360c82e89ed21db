#pragma once
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "game/input/ControlledPlayer.h"

namespace gloamwick {

// Three developer shortcuts, each on a controller button and a key: toggle one named object, report
// the level's goal as reached, toggle the player's invisibility. The controller buttons share a lock-out
// of kLockout seconds of game time. They work only while the developer tools are switched on
// (DeveloperTools), never in a player's game.
class ShortcutInput final : public engine::MonoBehaviour {
  public:
    static constexpr const char* kToggledObjectName = "Developer Toggle";
    static constexpr const char* kPlayerName = "Player";
    static constexpr float kLockout = 0.6f;

    engine::Ref<engine::GameObject> ToggledObject;
    engine::Ref<ControlledPlayer> Player;
    // Time::time of the last shortcut.
    float LastShortcutTime = 0.0f;

    void Start() override;
    void Update() override;

  private:
    void ToggleObject();
    void ToggleInvisibility();
};

} // namespace gloamwick

#pragma once
#include "engine/MonoBehaviour.h"

#include <array>

namespace gloamwick {

// A developer's shortcut between scenes: with the developer tools on, three buttons down the left
// of the screen (500 × 100 pixels at x 150, y 100, 300 and 500), each captioned with its scene and
// starting that scene's load when pressed.
class SceneJumpMenu : public engine::MonoBehaviour {
  public:
    static constexpr std::array<const char*, 3> kScenes = {"Menu", "Level01", "Level02"};

    void OnGUI() override;
};

} // namespace gloamwick

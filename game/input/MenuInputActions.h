#pragma once
#include "engine/MonoBehaviour.h"
#include "game/input/MenuActionSet.h"

#include <memory>

namespace gloamwick {

// Gives the menus a controller and keyboard: while enabled it owns one live MenuActionSet (submit on
// the controller's A or Return, cancel on B or Escape, navigation on the left stick and d-pad) and
// hands it to the kit's UI input module on the same object.
class MenuInputActions final : public engine::MonoBehaviour {
  public:
    std::unique_ptr<MenuActionSet> Actions;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void CreateActions();
};

} // namespace gloamwick

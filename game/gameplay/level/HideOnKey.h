#pragma once
#include "engine/MonoBehaviour.h"

namespace gloamwick {

// A developer shortcut: letting go of P hides its object.
class HideOnKey : public engine::MonoBehaviour {
  public:
    void Update() override;
};

} // namespace gloamwick

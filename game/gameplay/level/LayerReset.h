#pragma once
#include "engine/MonoBehaviour.h"

namespace gloamwick {

// Marks an object that the default-layer mode puts on layer 0 when the level starts (it then draws
// and collides as a plain object).
class LayerReset final : public engine::MonoBehaviour {
  public:
    void Start() override;
};

} // namespace gloamwick

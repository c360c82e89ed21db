#pragma once
#include "engine/MonoBehaviour.h"

namespace gloamwick {

// Its object survives scene loads.
class KeepAlive : public engine::MonoBehaviour {
  public:
    void Awake() override;
};

} // namespace gloamwick

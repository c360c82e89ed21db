#pragma once
#include "engine/MonoBehaviour.h"

namespace gloamwick {

// A prop component with no behaviour of its own: scenes still name it, so it stays loadable.
class InertProp : public engine::MonoBehaviour {
  public:
    void Start() override {}
    void Update() override {}
};

} // namespace gloamwick

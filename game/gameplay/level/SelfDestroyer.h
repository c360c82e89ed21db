#pragma once
#include "engine/MonoBehaviour.h"

namespace gloamwick {

// Lets level content (an animation event, an interactable's event) remove an object.
class SelfDestroyer : public engine::MonoBehaviour {
  public:
    void DestroySelf();
};

} // namespace gloamwick

#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class Renderer;
}

namespace gloamwick {

// Puts its object's renderer on a sorting layer and order at start (for renderers whose own fields
// cannot say it, as a skeleton's), then goes while the game plays.
class SortingLayerSetter : public engine::MonoBehaviour {
  public:
    // Empty: the layer stays as it is and only the order changes.
    std::string LayerName;
    int Order = 0;
    engine::Ref<engine::Renderer> Renderer;

    void Start() override;
    void Apply();
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

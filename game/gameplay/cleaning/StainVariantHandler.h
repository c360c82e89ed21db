#pragma once
#include "engine/Ref.h"
#include "game/gameplay/motion/PlacementHandler.h"

namespace engine {
class GameObject;
}

namespace gloamwick {

// Two stains for one placement spot, one for each kind of object the level set-up may place there: the
// one that suits the placed object's interactable moves under it, the other goes. A spot where
// nothing was placed loses both.
class StainVariantHandler : public PlacementHandler {
  public:
    // After the level set-up (-500) has placed its pieces and before the progress tracker counts the
    // stains, wherever the scene lists them: a place nothing stands at has lost its stains by then.
    static constexpr int ExecutionOrder = -400;
    engine::Ref<engine::GameObject> StainForType3;
    engine::Ref<engine::GameObject> StainForType2;

    void Start() override;
    void Apply(engine::GameObject* placed) override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

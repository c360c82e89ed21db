#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

namespace gloamwick {

class CarriableObject;
class PlacementHandler;

// In the delivery modes the level's goal is to deliver one carriable after another. The level set-up
// adds this at the level's start: every carriable and its trace go out of sight, and one target is
// shown at a place of its own; each delivery restores the target's look, puts it away and shows the
// next one (the mode counts the deliveries).
class DeliveryTargets final : public engine::MonoBehaviour {
  public:
    std::vector<engine::Ref<CarriableObject>> Carriables;
    std::vector<engine::Ref<PlacementHandler>> Places;
    // Index into Carriables, -1 for none.
    int CurrentTarget = -1;
    // The target's floor picture as it was when it was picked.
    std::shared_ptr<engine::Sprite> SavedSprite;
    engine::Vector3 SavedScale = engine::Vector3(1, 1, 1);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    CarriableObject* Target() const;
    // Handler of GameEvents::ObjectDelivered (the delivered object is not used).
    void OnObjectDelivered(engine::GameObject* delivered);
    // Picks the next target, moves it to its place and shows it.
    void PickNext();

  private:
    void Restore();
};

} // namespace gloamwick

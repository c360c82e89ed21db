#pragma once
#include "engine/Ref.h"
#include "game/gameplay/interaction/CarryInteractable.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
}

namespace skeleton {
class AnimationState;
class SkeletonAnimation;
class SkeletonRenderer;
} // namespace skeleton

namespace gloamwick {

// A container drawn by a skeleton (a sack, a cart): its highlight can sit on one slot, and each
// delivery plays its next fill animation, the last one again once they are used up. It stays closed
// from a fill until the level opens it again.
class SkeletonContainer : public CarryInteractable {
  public:
    engine::Ref<skeleton::SkeletonAnimation> Skeleton;
    std::vector<std::string> FillAnimations;
    std::shared_ptr<engine::Material> HighlightMaterialSource;
    engine::Ref<skeleton::SkeletonRenderer> SkeletonRenderer;
    std::string IdleAnimation;
    // Empty: the highlight is the base one on the object's renderer.
    std::string HighlightSlot;
    std::shared_ptr<engine::Material> HighlightMaterial;
    int FillIndex = -1;

    void Awake() override;
    void OnDestroy() override;
    void Activate(bool remember, bool always) override;
    void Deactivate(bool force, bool forget) override;
    // Closes and plays the next fill animation.
    void CloseAndAdvance();
    void Open();
    void StopListening();
    virtual void OnAnimationEnd(skeleton::AnimationState& state, int track);

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    void SetSlotHighlight(float strength, engine::Color colour, bool setColour);
    // The end handler's id while it listens: it is added once, however many fills there are.
    int endHandler_ = 0;
    // A fill animation is playing: its end acts once.
    bool filling_ = false;
};

} // namespace gloamwick

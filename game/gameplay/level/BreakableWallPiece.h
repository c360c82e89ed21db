#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace skeleton {
class SkeletonAnimation;
}

namespace gloamwick {

// A piece of a wall the guards bring down. Prepared (at its Start, or by the wall guard's controller
// as it starts; once either way) its skeleton plays at AnimationSpeed and a standing picture or
// animator of its own is switched off. A wall-destruction request collapses it: the collapse
// animation plays, its solid colliders go (the way is open, for the guards' grid too), and when the
// collapse ends the rubble is drawn flat, 100 sorting places lower, under whoever walks over it.
class BreakableWallPiece : public engine::MonoBehaviour {
  public:
    static constexpr const char* kCollapseAnimation = "collapse";
    static constexpr const char* kRubbleShader = "Skeleton/Default";
    static constexpr int kRubbleSortingDrop = 100;

    float AnimationSpeed = 1.5f;
    // The first skeleton of the object or its children, taken when prepared.
    engine::Ref<skeleton::SkeletonAnimation> Skeleton;

    void Start() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    void Prepare();
    // The wall-destruction request: the piece falls (once).
    void Collapse();
    // The end of the piece's animation: the collapse (not the standing loop) leaves rubble.
    void OnAnimationEvent();
    bool Collapsed() const { return collapsed_; }
    bool IsRubble() const { return rubble_; }

  private:
    bool prepared_ = false;
    bool collapsed_ = false;
    bool rubble_ = false;
    bool subscribed_ = false;
    int endHandler_ = 0;
};

} // namespace gloamwick

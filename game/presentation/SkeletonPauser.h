#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace skeleton {
class SkeletonAnimation;
class SkeletonRenderer;
} // namespace skeleton

namespace gloamwick {

// Holds a prop's skeleton animation still until a scene event resumes it (and can pause it again).
// It switches the skeleton's components off and on, so the pose stays where it stopped.
class SkeletonPauser : public engine::MonoBehaviour {
  public:
    bool PauseAtStart = true;
    engine::Ref<skeleton::SkeletonAnimation> Skeleton;
    // The skeleton posed by the object's animator: a skeleton renderer that is not itself the
    // skeleton animation.
    engine::Ref<skeleton::SkeletonRenderer> AnimatorSkeleton;

    void Start() override;
    // Only while the object itself is switched on (its own flag): an inactive object is left alone,
    // so its skeleton runs once the object is activated.
    void Pause();
    // Whether the object is active or not.
    void Resume();

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    void SetRunning(bool running);
};

} // namespace gloamwick

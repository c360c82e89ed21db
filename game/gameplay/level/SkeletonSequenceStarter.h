#pragma once
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <string>

namespace skeleton {
class SkeletonAnimation;
}

namespace gloamwick {

// Hands a scripted skeleton on to its next animation: begun, it waits until what plays on track 0
// has played through, starts NextAnimation, puts the player in his pose, and draws the level's
// camera over to the player: the follow camera's pull towards him rises from 0 to TweenEnd over
// TweenDuration seconds.
class SkeletonSequenceStarter : public engine::MonoBehaviour {
  public:
    engine::Ref<skeleton::SkeletonAnimation> Skeleton;
    std::string NextAnimation;
    float TweenEnd = 0.0f;
    float TweenDuration = 3.0f;

    void Begin();
    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    engine::Coroutine Sequence();
};

} // namespace gloamwick

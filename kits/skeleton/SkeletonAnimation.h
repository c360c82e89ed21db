#pragma once
#include "kits/skeleton/SkeletonRenderer.h"

#include <memory>
#include <string>
#include <string_view>

namespace skeleton {

class AnimationState;

// A skeleton that plays its animations by itself: every Update its animation state advances by
// the frame's game time times `timeScale` and poses the skeleton (bones' world values included);
// the renderer draws it late.
class SkeletonAnimation : public SkeletonRenderer {
  public:
    SkeletonAnimation();
    ~SkeletonAnimation() override;

    // nullptr before the component has been initialised.
    AnimationState* state() const { return state_.get(); }

    // The animation on track 0 ("" for none). Setting it starts that animation on track 0 with
    // `loop`, unless it is the one playing already; "" clears the track. An animation the data
    // does not have throws std::invalid_argument naming it.
    const std::string& AnimationName() const;
    void SetAnimationName(std::string_view name);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    void Update() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  protected:
    void OnInitialized() override;

  private:
    std::unique_ptr<AnimationState> state_;
    std::string animationName_;
    bool loop_ = false;
    float timeScale_ = 1.0f;
};

} // namespace skeleton

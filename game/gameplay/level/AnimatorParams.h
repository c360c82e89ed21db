#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <string_view>

namespace engine {
class Animator;
}
namespace skeleton {
class ISkeletonSource;
}

namespace gloamwick {

// A face on an animator's movement parameters for level content: a direction (x and y floats), a
// moving float, and a skeleton on the same object that can turn with the sign of x.
class AnimatorParams : public engine::MonoBehaviour {
  public:
    bool FlipWithX = false;

    static constexpr const char* kX = "X";
    static constexpr const char* kY = "Y";
    static constexpr const char* kMoving = "Moving";

    // With FlipWithX, a change of x mirrors the skeleton when x is below 0 (x = 0 shows it as it is).
    void SetMove(float x, float y);
    void SetMoving(bool moving);
    bool IsMoving();
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name);
    void SetTrigger(std::string_view name);
    float GetSpeed();
    void SetSpeed(float speed);

    // The animator of the object, found on first use and again once the one held is gone.
    engine::Animator& Animator();
    // The object's component that gives its skeleton, found on first use.
    skeleton::ISkeletonSource& SkeletonSource();

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    engine::Ref<engine::Animator> animator_;
    engine::Ref<skeleton::ISkeletonSource> skeletonSource_;
};

} // namespace gloamwick

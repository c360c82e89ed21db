#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class Animator;
}
namespace skeleton {
class SkeletonAnimation;
}

namespace gloamwick {

// Something that wakes while the player stands by it: his entering its trigger switches it on,
// his leaving switches it off. With a skeleton that plays OnAnimation or OffAnimation; otherwise
// the animator gets the trigger "On" or "Off".
class TriggerAnimationSwitch : public engine::MonoBehaviour {
  public:
    static constexpr const char* kTag = "Player";
    static constexpr const char* kOnTrigger = "On";
    static constexpr const char* kOffTrigger = "Off";

    std::string OnAnimation;
    std::string OffAnimation;
    engine::Ref<engine::Animator> Animator;
    engine::Ref<skeleton::SkeletonAnimation> Skeleton;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    void SetState(bool on);
};

} // namespace gloamwick

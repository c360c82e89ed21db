#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <string>
#include <string_view>

namespace skeleton {
class SkeletonAnimation;
}

namespace gloamwick {

class GameEntity;
class Interactable;

// A level object used as a one-shot: doors, gates, cupboards and bins the player hides in. A use
// fires once and leaves the prop busy (its interactable closed, unless reusable) until it is
// re-armed; it can keep a linked entity off until the use releases it. With a skeleton among its
// children each use plays the other of its two states' animations, and the end of that animation
// re-arms it.
class AnimatedProp : public engine::MonoBehaviour {
  public:
    // The two states every prop toggles between; the first use plays the first.
    static constexpr const char* kFirstState = "Open";
    static constexpr const char* kSecondState = "Close";

    // The use switches the linked entity back on (unless a guard sees the player).
    bool ReleaseEntityOnTrigger = false;
    // The end of the prop's move switches the linked entity back on.
    bool ReleaseEntityOnEnd = false;
    engine::Ref<GameEntity> LinkedEntity;
    // The one on the same object when not set.
    engine::Ref<gloamwick::Interactable> Interactable;
    // Used and not re-armed yet.
    bool Busy = false;
    // The skeleton animations of the first and second state.
    std::string FirstAnimationName;
    std::string SecondAnimationName;
    // The first skeleton of the object or its children, found at Awake; may be missing.
    engine::Ref<skeleton::SkeletonAnimation> Skeleton;
    // The last state played.
    std::string CurrentStateName;

    void Awake() override;
    void OnDestroy() override;
    // The one-shot use: false while busy.
    virtual bool Trigger();
    bool Use() { return Trigger(); }
    void UseProp() { Use(); }
    // Ready again; the interactable opens unless it is reusable.
    virtual void Rearm();
    bool IsBusy() const { return Busy; }
    void SetBusy(bool busy) { Busy = busy; }
    bool HasAnimation() const { return bool(Skeleton); }
    // Plays the state's animation (nothing when its name is empty).
    void PlayState(std::string_view state);
    bool IsState(std::string_view state) const;
    // The prop's animation has ended: ready again.
    virtual void OnAnimationEnd();

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    void OnSkeletonEnd(int track);
    const std::string& AnimationOf(std::string_view state) const;
    int endHandler_ = 0;
    bool replacing_ = false;
};

} // namespace gloamwick

#pragma once
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class Animator;
class Collider2D;
} // namespace engine

namespace skeleton {
class AnimationState;
class SkeletonAnimation;
} // namespace skeleton

namespace gloamwick {

class GameEntity;
class IGraphGate;
class IGridObstacle;
class Interactable;

// A level object used as a one-shot: doors, gates, cupboards and bins the player hides in. A use
// fires once and leaves the prop busy (its interactable closed, unless reusable) until it is
// re-armed; it toggles between its two states on its skeleton or its animator, and can keep a linked
// entity off until the use releases it.
//
// While it stands still its blocking collider (the first solid one on the walls or obstacles layer
// among its children) is a trigger and blocks nothing; from the start of a skeleton animation to its
// end it is solid, and the grid obstacle among the children updates the guards' grid every physics
// step meanwhile, once more after it went back. A knock-down of the player freezes the prop for the
// rest of the scene.
class AnimatedProp : public engine::MonoBehaviour {
  public:
    // The two states every prop has: the skeleton animation they select, or the animator trigger and
    // state of that name.
    static constexpr const char* kFirstState = "Open";
    static constexpr const char* kSecondState = "Close";
    // The layers of a blocking collider: the guards' obstacle layers.
    static constexpr const char* kBlockingLayers[2] = {"Obstacles", "Walls"};

    // The use switches the linked entity back on (unless a guard sees the player).
    bool ReleaseEntityOnTrigger = false;
    // The end of the prop's move switches the linked entity back on.
    bool ReleaseEntityOnEnd = false;
    engine::Ref<GameEntity> LinkedEntity;
    // The one on the same object when not set.
    engine::Ref<gloamwick::Interactable> Interactable;
    // The skeleton animations of the first and the second state; empty: that state plays nothing.
    std::string FirstAnimationName;
    std::string SecondAnimationName;
    // Found among the children at awake; each may be missing.
    engine::Ref<engine::Animator> Animator;
    engine::Ref<skeleton::SkeletonAnimation> Skeleton;
    engine::Ref<IGraphGate> Gate;
    engine::Ref<IGridObstacle> Obstacle;
    // The last state played.
    std::string CurrentStateName;
    engine::Ref<engine::Collider2D> BlockingCollider;
    // Used and not re-armed yet.
    bool Busy = false;

    void Awake() override;
    void OnDestroy() override;
    virtual void OnPlayerDown();
    virtual void OnAnimationStart(skeleton::AnimationState& state, int track);
    virtual void OnAnimationComplete(skeleton::AnimationState& state, int track, int passes);
    virtual void OnAnimationEnd(skeleton::AnimationState& state, int track);
    // The one-shot use: false while busy.
    virtual bool Trigger();
    bool Use() { return Trigger(); }
    void UseProp() { Use(); }
    // Ready again; the interactable opens unless it is reusable.
    virtual void Rearm();
    bool IsBusy() const { return Busy; }
    void SetBusy(bool busy) { Busy = busy; }

    void PlayState(const std::string& name);
    bool IsState(const std::string& name) const;
    // A skeleton or an animator.
    bool HasAnimation() const;
    bool IsLooping() const;
    void ResetStateTriggers();
    // A closed gate hides its own second blocker; otherwise the other gate's goes, whatever its state.
    static void HideGateBlocker(IGraphGate* gate, IGraphGate* other);

    void VisitFields(engine::FieldVisitor& visitor) override;

  protected:
    // Switches the linked entity back on.
    void ReleaseLinkedEntity();
    // The blocking collider turns solid or back into a trigger (when there is one).
    void SetBlocking(bool solid);
    void UpdateObstacleGraph();

  private:
    engine::Coroutine GraphUpdateRoutine();
    // The skeleton animation a state selects.
    const std::string& AnimationOf(const std::string& name) const;
    int startHandler_ = 0;
    int completeHandler_ = 0;
    int endHandler_ = 0;
    bool subscribed_ = false;
    // Inside PlayState's change of animation.
    bool replacing_ = false;
};

} // namespace gloamwick

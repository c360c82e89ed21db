#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "game/core/EventHandler.h"
#include "game/core/EventSlot.h"
#include "game/gameplay/motion/CharacterAnimation.h"
#include "game/gameplay/motion/CharacterSkin.h"
#include "game/gameplay/motion/DirectionVariant.h"

#include <string>
#include <vector>

namespace skeleton {
class AnimationState;
class SkeletonAnimation;
struct Event;
} // namespace skeleton

namespace gloamwick {

// A character's look: its animation state, facing, moving flag, skin and playback speed. Every
// change shows exactly one of its skeleton objects, the one registered for the facing class, with
// the skin and the animation the state and the moving flag select. Three named events of the
// animations become game actions: a step (MovementStarted), a guard's hit and a freeze.
class DirectionalSpineAnimator : public engine::MonoBehaviour {
  public:
    struct MovementStartedTag;
    using MovementHandler = EventHandler<MovementStartedTag>;

    float MaterialValue = 4.0f;
    std::vector<DirectionVariant> Variants;
    // Run when movement starts, when the facing changes while standing, and on the step event.
    EventSlot<MovementHandler> MovementStarted;
    engine::Ref<skeleton::SkeletonAnimation> Current;
    engine::Vector2 Direction;
    CharacterAnimation State = CharacterAnimation::Normal;
    CharacterSkin Skin = CharacterSkin::Default;
    bool Moving = false;
    float TimeScale = 1.0f;
    bool Locked = false;

    // The one operation that changes what is shown; nothing at all while locked. The values are
    // stored even when no variant draws the facing class (then the old skeleton stays shown).
    void Apply(CharacterAnimation state, bool moving, CharacterSkin skin, bool loop,
               engine::Vector2 direction);
    void ApplyKeepSkin(CharacterAnimation state, bool moving, bool loop, engine::Vector2 direction);
    void SetState(CharacterAnimation state);
    void SetSkin(CharacterSkin skin);
    void SetMoving(bool moving);
    void SetDirection(engine::Vector2 direction);
    // Stores the moving flag without showing anything new.
    void SetMovingFlag(bool moving) { Moving = moving; }
    // Clamped to 0..1, and given to the shown skeleton at once.
    void SetTimeScale(float scale);
    void SetLocked(bool locked) { Locked = locked; }
    bool IsLocked() const { return Locked; }
    bool IsMoving() const { return Moving; }

    // Switches off the parts of every shown skeleton object among the children: its skeleton
    // material component.
    void HideParts();
    void RunMovementStarted() { MovementStarted.Raise(); }
    // Whether the shown skeleton is drawn (its renderer's switch): off while the character hides or
    // is away in a passage.
    void SetShownDrawn(bool drawn);
    // The first variant for the facing class, or nullptr.
    DirectionVariant* VariantFor(FacingDirection direction);
    const std::string& SkinName() const;
    // The animation a state shows, moving or standing.
    static const std::string& AnimationName(CharacterAnimation state, bool moving);

    void Awake() override { Initialize(); }
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    void Initialize();
    void OnSkeletonEvent(skeleton::AnimationState& state, int track, const skeleton::Event& event);

    // The content names this animator answers to.
    static constexpr const char* kStepEvent = "step";
    static constexpr const char* kHitEvent = "hit";
    static constexpr const char* kFreezeEvent = "freeze";
    static constexpr const char* kMaterialProperty = "_Softness";

  private:
    void Unsubscribe();

    engine::Ref<skeleton::SkeletonAnimation> subscribed_; // whose event callback holds ours
    int subscription_ = 0;
};

} // namespace gloamwick

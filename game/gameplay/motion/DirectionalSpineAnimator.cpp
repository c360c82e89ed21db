/*
 * Shows the skeleton object registered for a character's facing, with the animation and skin its
 * state selects. The setters for state, skin, movement and direction compare, store the new value
 * and pass the whole set to Apply, which hides the old skeleton, prepares the new one and shows it
 * last. Current must already refer to a skeleton when Apply finds a variant. Events of the shown
 * skeleton come back through one subscription to OnSkeletonEvent, which raises MovementStarted,
 * calls the guard's controller or freezes playback.
 */
#include "game/gameplay/motion/DirectionalSpineAnimator.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "game/gameplay/motion/GameDirection.h"
#include "kits/skeleton/AnimationState.h"
#include "kits/skeleton/Event.h"
#include "kits/skeleton/Skeleton.h"
#include "kits/skeleton/SkeletonAnimation.h"
#include "kits/skeleton/SkeletonCustomMaterials.h"

#include <array>

namespace gloamwick {

GLOAMWICK_CLASS(DirectionalSpineAnimator, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(HideParts);
    GLOAMWICK_METHOD(RunMovementStarted);
}

namespace {

// The characters' animation names; states share names where they share a letter.
const std::string kWalk = "walk";                         // A
const std::string kKnockdown = "knockdown";               // B
const std::string kTalk = "talk";                         // C
const std::string kReach = "reach";                       // D
const std::string kCleanWalk = "clean_walk";              // E
const std::string kClean = "clean";                       // F
const std::string kCarryWalk = "carry_walk";              // G
const std::string kCarryIdle = "carry_idle";              // H
const std::string kIdle = "idle";                         // I
const std::string kRun = "run";                           // J
const std::string kKnockdownCarrying = "knockdown_carry"; // K
const std::string kSneak = "sneak";                       // L
const std::string kCatch = "catch";                       // M
const std::string kCheer = "cheer";                       // N
const std::string kWave = "wave";                         // O
const std::string kPose = "pose";                         // P
const std::string kStand = "stand";                       // Z, every other state

// Indexed by the CharacterSkin numbers 0 to 5, so the order must follow the enum; Configured (6)
// has no entry because SkinName takes that name from the skeleton.
const std::array<std::string, 6> kSkinNames{"normal",           "cleaning", "knocked",
                                            "knocked_carrying", "pose",     "fallen"};

} // namespace

void DirectionVariant::VisitFields(engine::FieldVisitor& v) {
    v.Field("Direction", Direction);
    v.Field("Skeleton", Skeleton);
    v.Field("FlipX", FlipX);
}

// The moving flag matters for six states alone; the others return one name either way, and
// GuardTask3 and GuardTask4 have no case and get "stand". The references point at the constants
// above, so callers may keep them.
const std::string& DirectionalSpineAnimator::AnimationName(CharacterAnimation state, bool moving) {
    using A = CharacterAnimation;
    switch (state) {
    case A::Normal:
        return moving ? kWalk : kIdle;
    case A::KnockedDownHit:
        return kKnockdown;
    case A::GuardTask2:
        return kTalk;
    case A::Reach:
        return kReach;
    case A::Cleaning:
        return moving ? kCleanWalk : kClean;
    case A::Carrying:
        return moving ? kCarryWalk : kCarryIdle;
    case A::Chase:
        return moving ? kRun : kIdle;
    case A::KnockedDownCarrying:
        return kKnockdownCarrying;
    case A::OverStain:
    case A::GuardTask11:
        return moving ? kSneak : kIdle;
    case A::Catch:
        return kCatch;
    case A::GuardTask13:
        return kCheer;
    case A::GuardTask14:
        return kWave;
    case A::Pose:
        return kPose;
    case A::KnockedDown:
        return kCarryIdle;
    default:
        return kStand;
    }
}

// Configured is read from Current, so Apply asks for the name only after switching Current: the
// new skeleton then gives its own initial skin, not the old one's. Numbers outside 0 to 6 fall
// back to "normal".
const std::string& DirectionalSpineAnimator::SkinName() const {
    const int skin = static_cast<int>(Skin);
    if (skin == static_cast<int>(CharacterSkin::Configured)) return Current->initialSkinName();
    if (skin >= 1 && skin <= 5) return kSkinNames[static_cast<std::size_t>(skin)];
    return kSkinNames[0];
}

DirectionVariant* DirectionalSpineAnimator::VariantFor(FacingDirection direction) {
    for (DirectionVariant& v : Variants)
        if (v.Direction == direction) return &v;
    return nullptr;
}

// Hides the skeletons found among the children, then lets Apply show one. The direction (0, 0)
// maps to FacingDirection::None, so the variant registered for None is the first one shown;
// without it Apply returns early and the children hidden here stay hidden.
void DirectionalSpineAnimator::Initialize() {
    for (skeleton::SkeletonAnimation* s : GetComponentsInChildren<skeleton::SkeletonAnimation>()) {
        // Made now, so that its renderer already has the skeleton's material to set.
        s->Initialize(false);
        if (engine::MeshRenderer* renderer = s->meshRenderer())
            if (auto material = renderer->material()) material->SetFloat(kMaterialProperty, MaterialValue);
        s->gameObject()->SetActive(false);
    }
    Apply(CharacterAnimation::Normal, false, CharacterSkin::Configured, true, engine::Vector2(0, 0));
}

// Works on the remembered skeleton rather than on Current, a public field that others can change.
// Clearing both members makes a second call do nothing.
void DirectionalSpineAnimator::Unsubscribe() {
    if (skeleton::SkeletonAnimation* s = subscribed_.get())
        if (skeleton::AnimationState* state = s->state()) state->Event.Remove(subscription_);
    subscribed_ = nullptr;
    subscription_ = 0;
}

void DirectionalSpineAnimator::Apply(CharacterAnimation state, bool moving, CharacterSkin skin, bool loop,
                                     engine::Vector2 direction) {
    if (Locked) return;
    State = state;
    Direction = direction;
    Moving = moving;
    Skin = skin;
    DirectionVariant* variant = VariantFor(GameDirection::FromVector(direction));
    if (variant == nullptr || !variant->Skeleton) return;

    // The old callback goes before a new one is added below; otherwise showing the same skeleton
    // twice would run OnSkeletonEvent twice for one event.
    Unsubscribe();
    Current->gameObject()->SetActive(false);
    if (variant->Skeleton != Current) {
        // The shown skeleton keeps the drawing order of the first one.
        engine::MeshRenderer* from = Current->meshRenderer();
        engine::MeshRenderer* to = variant->Skeleton->meshRenderer();
        if (from != nullptr && to != nullptr) to->SetSortingOrder(from->sortingOrder());
        Current = variant->Skeleton;
    }
    skeleton::SkeletonAnimation& shown = *Current;
    shown.Initialize(false);
    shown.skeleton()->SetFlipX(variant->FlipX);
    shown.SetLoop(loop);
    shown.SetTimeScale(TimeScale);
    // The callback captures this and must not outlive the animator: the number kept here lets
    // Unsubscribe take it off, from the next Apply or from OnDestroy.
    subscription_ =
        shown.state()->Event.Add([this](skeleton::AnimationState& s, int track, const skeleton::Event& e) {
            OnSkeletonEvent(s, track, e);
        });
    subscribed_ = &shown;
    shown.Initialize(false);
    shown.skeleton()->SetSkin(SkinName());
    shown.SetAnimationName(AnimationName(state, moving));
    // Run by hand while the object is still off, so the late pass has already worked with the new
    // skin and animation when the object is switched on.
    shown.LateUpdate();
    shown.gameObject()->SetActive(true);
}

void DirectionalSpineAnimator::ApplyKeepSkin(CharacterAnimation state, bool moving, bool loop,
                                             engine::Vector2 direction) {
    Apply(state, moving, Skin, loop, direction);
}

// The loop flag is not kept in a member, so a change through this setter, like those for skin,
// movement and direction, asks for a looping animation even if the last Apply asked for a single
// run.
void DirectionalSpineAnimator::SetState(CharacterAnimation state) {
    if (state == State) return;
    State = state;
    Apply(State, Moving, Skin, true, Direction);
}

void DirectionalSpineAnimator::SetSkin(CharacterSkin skin) {
    if (skin == Skin) return;
    Skin = skin;
    Apply(State, Moving, Skin, true, Direction);
}

void DirectionalSpineAnimator::SetMoving(bool moving) {
    if (moving == Moving) return;
    Moving = moving;
    Apply(State, Moving, Skin, true, Direction);
    if (moving) RunMovementStarted();
}

void DirectionalSpineAnimator::SetDirection(engine::Vector2 direction) {
    // Exact: a facing is a step vector, and a nudge of it is a change.
    if (direction.x == Direction.x && direction.y == Direction.y) return;
    Direction = direction;
    Apply(State, Moving, Skin, true, Direction);
    // Turning on the spot counts as a start of movement; a turn while walking raises nothing here.
    if (!Moving) RunMovementStarted();
}

void DirectionalSpineAnimator::SetTimeScale(float scale) {
    TimeScale = engine::Mathf::Clamp01(scale);
    Current->SetTimeScale(TimeScale);
}

void DirectionalSpineAnimator::SetShownDrawn(bool drawn) {
    if (skeleton::SkeletonAnimation* shown = Current.get())
        if (engine::MeshRenderer* renderer = shown->meshRenderer()) renderer->SetEnabled(drawn);
}

void DirectionalSpineAnimator::HideParts() {
    for (skeleton::SkeletonAnimation* s : GetComponentsInChildren<skeleton::SkeletonAnimation>())
        if (auto* parts = s->GetComponent<skeleton::SkeletonCustomMaterials>()) parts->SetEnabled(false);
}

void DirectionalSpineAnimator::OnSkeletonEvent(skeleton::AnimationState&, int, const skeleton::Event& event) {
    if (event.Name() == kStepEvent) {
        RunMovementStarted();
    } else if (event.Name() == kHitEvent) {
        // The guard's controller raises the hit; a guard whose animations hit must have one.
        const std::function<void(engine::Object&)>* raise = nullptr;
        engine::Component* controller = nullptr;
        // The controller is found by its exact class name, so a component with another name is
        // passed over even if it derives from GuardController. raise stays null without a
        // controller, or when FindMethod returns null, and both cases end in the exception.
        for (const auto& c : gameObject()->components()) {
            if (c->classInfo().name != "GuardController") continue;
            raise = c->classInfo().FindMethod("RaiseHitEvent");
            controller = c.get();
            break;
        }
        if (raise == nullptr)
            throw engine::NullReferenceException("DirectionalSpineAnimator on \"" + gameObject()->name() +
                                                 "\": a hit event without a GuardController to raise it");
        (*raise)(*controller);
    } else if (event.Name() == kFreezeEvent) {
        SetTimeScale(0.0f);
    }
}

void DirectionalSpineAnimator::OnDestroy() {
    Unsubscribe();
}

void DirectionalSpineAnimator::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("MaterialValue", MaterialValue);
    v.Field("Variants", Variants);
    v.Field("Current", Current);
    v.Field("Direction", Direction);
    v.Field("State", State);
    v.Field("Skin", Skin);
    v.Field("Moving", Moving);
    v.Field("TimeScale", TimeScale);
    v.Field("Locked", Locked);
}

} // namespace gloamwick

/*
 * Runs a guard's reactions to contact, noise and game events, and the waking of a guard held in
 * reserve. GuardController finds its parts in Awake, tunes itself and subscribes in Start, and
 * then steers its state machine through state names and blackboard variables. GuardAwakener passes
 * its changes through SetAnimation, whose awake branch calls the guard's Activate. Activate is
 * also where the guard starts to listen for the level's goal, so a guard that was not activated
 * does not react to it.
 */
#include "game/guards/GuardController.h"

#include "game/guards/tasks/TaskTypes.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/Serialization.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/core/GameEvents.h"
#include "game/core/ModeSettings.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/gameplay/motion/GridPathMover.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/guards/EnemyManager.h"
#include "game/guards/GuardModeTuning.h"
#include "game/guards/VisionSensor.h"
#include "game/guards/tasks/TaskTypes.h"
#include "kits/behaviour/GraphOwner.h"
#include "kits/pathfinding/AstarPath.h"
#include "kits/pathfinding/GraphUpdateRequest.h"
#include "kits/skeleton/SkeletonAnimation.h"

#include <algorithm>

namespace gloamwick {

GLOAMWICK_CLASS(GuardController, engine::MonoBehaviour, IGuardBody) {
    GLOAMWICK_METHOD(GuardController, RaiseHitEvent);
    GLOAMWICK_METHOD(GuardController, Activate);
}
GLOAMWICK_CLASS(GuardAwakener, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(GuardAwakener, Ready);
    GLOAMWICK_METHOD(GuardAwakener, Wake);
}

void GuardController::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("RemoveOnGoal", RemoveOnGoal);
    visitor.Field("TrimmedOnGoal", TrimmedOnGoal);
    visitor.Field("IgnoresContact", IgnoresContact);
    visitor.Field("CatchesOnSight", CatchesOnSight);
    visitor.Field("DirectionlessHit", DirectionlessHit);
    visitor.Field("ChaseSpeed", ChaseSpeed);
    visitor.Field("ChaseRange", ChaseRange);
    visitor.Field("LookTime", LookTime);
    visitor.Field("SearchTime", SearchTime);
    visitor.Field("AcceptsTargets", AcceptsTargets);
    visitor.Field("NoisePoint", NoisePoint);
    visitor.Field("Voice", Voice);
    visitor.Field("Listening", Listening);
}

void GuardController::Awake() {
    Mover = GetComponent<GridPathMover>();
    Animator = GetComponentInChildren<DirectionalSpineAnimator>();
    Vision = GetComponentInChildren<VisionSensor>();
}

void GuardController::Start() {
    GuardModeTuning::Apply(*this, ModeSettings::Current());
    GameEvents::add_PlayerDown({this, &GuardController::OnPlayerDown});
    started_ = true;
    // The graph's sounds play on the guard's voice: a graph that speaks declares the variable.
    if (auto* owner = GetComponent<behaviour::FsmOwner>())
        if (auto* voice =
                owner->blackboard().GetVariable<engine::Ref<engine::AudioSource>>(VoiceVariableName))
            voice->SetValue(Voice);
}

void GuardController::OnDestroy() {
    // Start sets the flag along with adding the player-down handler, so a guard destroyed before
    // its Start has no such handler to remove.
    if (!started_) return;
    GameEvents::remove_PlayerDown({this, &GuardController::OnPlayerDown});
    GameEvents::remove_GoalReached({this, &GuardController::OnGoalReached});
}

bool GuardController::GuardSeesPlayer() const {
    // A missing or disabled sensor counts as not seeing, whatever SeesPlayer would report.
    return Vision && Vision->isActiveAndEnabled() && Vision->SeesPlayer();
}

behaviour::FsmOwner& GuardController::Machine() const {
    behaviour::FsmOwner* owner = GetComponent<behaviour::FsmOwner>();
    // Callers that cannot go on without a graph use this throwing lookup. OnPlayerDown looks the
    // owner up itself, because it accepts a guard without one.
    if (owner == nullptr) throw engine::NullReferenceException("guard '" + name() + "' has no state machine");
    return *owner;
}

void GuardController::OnCollisionEnter2D(engine::Collision2D* collision) {
    if (IgnoresContact) return;
    engine::GameObject* other = collision->gameObject();
    if (other != nullptr && other->CompareTag("Player")) {
        PlayerController* player = other->GetComponent<PlayerController>();
        if (player == nullptr) return;
        const engine::Vector3 at = Mover ? Mover->Position() : transform()->position();
        // A hidden or locked player stays where he is, and so does the guard: it only freezes its
        // body for a catch that goes on, so it walks on once the player is out of reach.
        if (player->IsInvisible() || !player->CanBeSeenFrom({at.x, at.y})) return;
        // The body is stopped and made static before the strike is triggered, so the guard stays
        // where it touched the player while the strike state runs.
        if (engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>()) {
            body->SetVelocity(engine::Vector2::zero());
            body->SetBodyType(engine::RigidbodyType2D::Static);
        }
        player->OnCaught();
        Machine().TriggerState(StrikeName);
        return;
    }
    if (Mover) {
        // Reached on contact with anything not tagged as the player. Stopping first means that
        // repeated bumps leave one unstick routine running instead of a pile of them; it also ends
        // whatever other routine the mover had started on itself.
        Mover->StopAllCoroutines();
        Mover->StartCoroutine(Mover->UnstickRoutine());
    }
}

void GuardController::RaiseHitEvent() {
    if (DirectionlessHit) {
        GameEvents::RaisePlayerHit(engine::Vector2::zero());
        return;
    }
    // The animator's direction comes first, then the mover's facing. A guard with neither sends a
    // zero vector, just as a directionless one does.
    GameEvents::RaisePlayerHit(Animator ? Animator->Direction
                                        : (Mover ? Mover->Facing : engine::Vector2::zero()));
}

void GuardController::OnPlayerDown() {
    behaviour::FsmOwner* owner = GetComponent<behaviour::FsmOwner>();
    const std::string state = owner != nullptr ? owner->currentStateName() : std::string();
    // An empty name covers both a guard without a state machine and one with no current state. A
    // guard in its strike is left running. Getting past this line also proves that owner is not
    // null, which is why StopBehaviour below needs no test.
    if (state.empty() || state == StrikeName) return;
    if (Mover) Mover->Stop(true);
    owner->StopBehaviour();
    if (Animator)
        Animator->Apply(CharacterAnimation::Normal, false, CharacterSkin::Configured, true,
                        Animator->Direction);
}

void GuardController::OfferTarget(GameEntity* candidate) {
    // Both flags must be on. Listening defaults to false, so a guard takes no offers until the
    // content or running code turns it on.
    if (candidate == nullptr || !AcceptsTargets || !Listening) return;
    const engine::Ref<GameEntity>& current =
        Machine().blackboard().GetValue<engine::Ref<GameEntity>>(TargetVariableName);
    // Without a current target every candidate is accepted, and a locked target never yields. A
    // ranked target refuses minor candidates and lower ranked ones: against a ranked 3, a ranked 2
    // is refused and a ranked 3 accepted. Candidates with other tags replace it whatever their
    // rank. A minor target yields to a strictly higher rank under any tag: against a minor 3, a 3
    // is refused and a 4 accepted. A current target with none of these tags yields to everyone.
    if (current) {
        if (current->CompareTag(LockedTargetTag)) return;
        if (current->CompareTag(RankedTargetTag)) {
            if (candidate->CompareTag(RankedTargetTag) && candidate->Rank < current->Rank) return;
            if (candidate->CompareTag(MinorTargetTag)) return;
        } else if (current->CompareTag(MinorTargetTag)) {
            if (current->Rank >= candidate->Rank) return;
        }
    }
    // The graph's Target variable is not written here. Until the graph changes it, later offers
    // are still measured against the old target, and the last accepted one overwrites those before
    // it.
    OfferedTarget = candidate;
    // The guard hears it: a graph that listens declares the variable.
    if (auto* heard = Machine().blackboard().GetVariable<engine::Ref<GameEntity>>(HeardVariableName))
        heard->SetValue(engine::Ref<GameEntity>(candidate));
}

void GuardController::Activate() {
    Machine().TriggerState(StartStateName);
    // Removing before adding keeps a single subscription when Activate runs again, as it does each
    // time the awakener is set to its awake animation.
    GameEvents::remove_GoalReached({this, &GuardController::OnGoalReached});
    GameEvents::add_GoalReached({this, &GuardController::OnGoalReached});
}

void GuardController::OnGoalReached() {
    // The handler takes itself off, so the guard reacts to one goal for each activation.
    GameEvents::remove_GoalReached({this, &GuardController::OnGoalReached});
    if (Mover) Mover->Stop(false);
    // Each entry takes at most one match, compared by object identity, out of TrimmedOnGoal: with
    // A listed there twice and once here, one A stays. The search starts afresh for each entry, so
    // an iterator invalidated by erase is not used again. The lists change, not the objects.
    for (const auto& removed : RemoveOnGoal) {
        auto it =
            std::find_if(TrimmedOnGoal.begin(), TrimmedOnGoal.end(),
                         [&](const engine::Ref<engine::Object>& o) { return o.get() == removed.get(); });
        if (it != TrimmedOnGoal.end()) TrimmedOnGoal.erase(it);
    }
}

// ---- the awakener ------------------------------------------------------------------------------

void GuardAwakener::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("Guard", Guard);
    visitor.Field("Area", Area);
    visitor.Field("StateMachine", StateMachine);
    visitor.Field("WakeClip", WakeClip);
}

void GuardAwakener::Start() {
    Skeleton = GetComponentInChildren<skeleton::SkeletonAnimation>();
    Trigger = GetComponent<engine::Collider2D>();
    if (!Skeleton) throw engine::NullReferenceException("GuardAwakener '" + name() + "' has no skeleton");
    // Passing the skeleton's present animation through SetAnimation brings the trigger in line
    // with it from the start. A skeleton set to the awake animation in the content therefore
    // starts its guard right here.
    SetAnimation(Skeleton->AnimationName());
}

void GuardAwakener::OnDisable() {
    // Waking is what adds this handler, so an awakener enabled again hears no wall request until
    // its next wake.
    GameEvents::remove_DestroyWallsRequested({this, &GuardAwakener::OnDestroyWalls});
}

void GuardAwakener::SetAnimation(const std::string& name) {
    if (name.empty()) return;
    // An empty or unknown name returns before the checks that throw, and leaves skeleton and
    // trigger as they were.
    const bool rest = name == RestAnimation, ready = name == ReadyAnimation, awake = name == AwakeAnimation;
    if (!rest && !ready && !awake) return;
    if (!Skeleton || !Trigger)
        throw engine::NullReferenceException("GuardAwakener '" + this->name() +
                                             "' has no skeleton or trigger");
    Skeleton->SetAnimationName(name);
    // The trigger is on for the ready animation alone: resting and waking both switch it off, so
    // one contact cannot wake the awakener over and over.
    Trigger->SetEnabled(ready);
    if (!awake) return;
    if (!Guard) throw engine::NullReferenceException("GuardAwakener '" + this->name() + "' has no guard");
    Guard->Activate();
    if (!Guard->Voice) throw engine::NullReferenceException("guard '" + Guard->name() + "' has no voice");
    PlaySound(*Guard->Voice, WakeClip, 0.1f);
    GameEvents::remove_DestroyWallsRequested({this, &GuardAwakener::OnDestroyWalls});
    GameEvents::add_DestroyWallsRequested({this, &GuardAwakener::OnDestroyWalls});
    if (StateMachine) StateMachine->StartBehaviour();
}

void GuardAwakener::OnTriggerEnter2D(engine::Collider2D* other) {
    // The linked guard sets this off, not the player: stepping into the trigger wakes it if some
    // guard is in the pack state and the player is active.
    if (!Guard || other == nullptr || other->gameObject() != Guard->gameObject()) return;
    const EnemyManager* enemies = EnemyManager::Instance();
    if (enemies != nullptr && enemies->AnyGuardInPackState() && PlayerController::IsActive()) Wake();
}

void GuardAwakener::OnDestroyWalls() {
    const engine::Transform* parent = transform()->parent();
    engine::Debug::Log(name() + " - walls down - " + (parent != nullptr ? parent->name() : std::string()));
    // Taken off first, so further requests do nothing until the next wake subscribes again.
    GameEvents::remove_DestroyWallsRequested({this, &GuardAwakener::OnDestroyWalls});
    if (pathfinding::AstarPath* astar = pathfinding::AstarPath::active())
        astar->UpdateGraphs(pathfinding::GraphUpdateRequest(Area));
    // Resting turns the trigger off, so contact wakes nothing until Ready is called; a direct Wake
    // still works.
    SetAnimation(RestAnimation);
}

} // namespace gloamwick

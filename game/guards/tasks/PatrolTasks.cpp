/*
 * Runs a guard's patrol as graph actions that pass values on through their parameters. Choosing a
 * waypoint yields a destination and a target, sometimes only after path callbacks; walking drives
 * the mover until it reports arrival; looking stops it and turns it through a timed list of
 * directions. An action stays running until EndAction, so a branch that returns without it is
 * waiting for a callback or for OnUpdate. Looking reports through Done instead and leaves its
 * ending to the graph. The smaller tasks do their work in one call, and the walker at the end is a
 * component that makes a single move at Start.
 */
#include "game/guards/tasks/PatrolTasks.h"

#include "engine/Debug.h"
#include "engine/ProjectSettings.h"
#include "engine/Serialization.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"
#include "game/gameplay/motion/GameDirection.h"
#include "game/gameplay/motion/GridPathMover.h"
#include "game/guards/EnemyManager.h"
#include "game/guards/GuardController.h"
#include "kits/lights/RadialLight.h"
#include "kits/pathfinding/AstarPath.h"
#include "kits/pathfinding/Seeker.h"

#include <algorithm>
#include <cmath>

namespace gloamwick {

GLOAMWICK_TASK(GetWaypointTask, behaviour::ActionTaskOf<GridPathMover>) {}
GLOAMWICK_TASK(GoToDestinationTask, behaviour::ActionTaskOf<GridPathMover>) {}
GLOAMWICK_TASK(LookAtWaypointAndStopTask, behaviour::ActionTaskOf<GridPathMover>) {}
GLOAMWICK_TASK(LookingTask, behaviour::ActionTaskOf<GridPathMover>) {}
GLOAMWICK_TASK(SetStartPositionTask, behaviour::ActionTask) {}
GLOAMWICK_TASK(SetStartRotationTask, behaviour::ActionTaskOf<GridPathMover>) {}
GLOAMWICK_TASK(StopMovementTask, behaviour::ActionTaskOf<GridPathMover>) {}
GLOAMWICK_TASK(GetPositionFromTransformTask, behaviour::ActionTask) {}
GLOAMWICK_TASK(GetReactionTimeFromDistanceTask, behaviour::ActionTask) {}
GLOAMWICK_TASK(GetSpineRotationTask, behaviour::ActionTask) {}
GLOAMWICK_TASK(UpdateSeekerTask, behaviour::ActionTaskOf<pathfinding::Seeker>) {}
GLOAMWICK_TASK(AlternativePathTask, behaviour::ActionTask) {}
GLOAMWICK_TASK(BoostSpeedTask, behaviour::ActionTaskOf<GridPathMover>) {}
GLOAMWICK_CLASS(RandomAreaWalker, engine::MonoBehaviour) {}

namespace {

// Drops z, so the distances and rays built on it are measured in the plane of the level.
engine::Vector2 Flat(engine::Vector3 v) {
    return {v.x, v.y};
}

// Prefers the animator assigned on the mover and searches its children otherwise. The result can
// be null, in which case SetAnimationState does nothing.
DirectionalSpineAnimator* AnimatorOf(const GridPathMover& mover) {
    if (mover.Animator) return mover.Animator.get();
    return mover.GetComponentInChildren<DirectionalSpineAnimator>();
}

void SetAnimationState(const GridPathMover& mover, int state) {
    if (DirectionalSpineAnimator* animator = AnimatorOf(mover))
        animator->SetState(static_cast<CharacterAnimation>(state));
}

// Brings any step count into the eight directions. The remainder of a negative number is negative
// in C++, hence the added 8: -1 gives -1 + 8 = 7, and 9 gives 1.
FacingDirection Wrap(int direction) {
    return static_cast<FacingDirection>(((direction % 8) + 8) % 8);
}

} // namespace

// ---- Get Waypoint -----------------------------------------------------------------------------

void GetWaypointTask::VisitFields(engine::FieldVisitor& v) {
    v.Field("Direct", Direct);
    v.Field("Waypoints", Waypoints);
    v.Field("Loop", Loop);
    v.Field("Random", Random);
    v.Field("Destination", Destination);
    v.Field("Target", Target);
    v.Field("Index", Index);
    v.Field("NextIndex", NextIndex);
    v.Field("Blocked", Blocked);
}

// Needs a list with at least one entry, which Choose checks first. A NextIndex that differs from
// Index is a request for that waypoint and is returned as it is; Choose makes the two equal again,
// so the following call advances normally.
int GetWaypointTask::NextWaypointIndex() {
    if (Index.value() != NextIndex.value()) return NextIndex.value();
    const int c = static_cast<int>(Waypoints.value().size());
    int r = std::clamp(Index.value(), 0, c - 1);
    if (c == 1) return 0;
    if (Random.value()) {
        // With Index in range, r starts equal to it, so the loop draws until the value differs;
        // the return for a single entry above keeps it from running for ever. An Index of 7 in a
        // list of 4 is clamped to 3, which already differs, so 3 is returned without a draw.
        while (r == Index.value())
            r = engine::Random::Range(0, c);
        return r;
    }
    // Without Loop the walk turns round at the ends and does not repeat the end point. In a list
    // of 4, going forward from 3 gives 4, so the direction flips and 2 is returned; going back
    // from 0 gives -1 and returns 1. With Loop the same cases return 0 and 3.
    r += Forward ? 1 : -1;
    if (Forward && r >= c) {
        if (Loop.value()) return 0;
        Forward = false;
        return c - 2;
    }
    if (!Forward && r < 0) {
        if (Loop.value()) return c - 1;
        Forward = true;
        return 1;
    }
    return r;
}

// Only a fresh run resets the count. Choose calls itself and is called again from the path
// callbacks, and those retries must share one limit.
void GetWaypointTask::OnExecute() {
    tries_ = 0;
    Choose();
}

void GetWaypointTask::Choose() {
    const EntityList& list = Waypoints.value();
    if (list.empty()) {
        Blocked = false;
        EndAction(false);
        return;
    }
    // One full round of missing waypoints (or of failed paths) ends the search with the guard
    // waiting where it is, instead of trying for ever.
    if (tries_++ >= static_cast<int>(list.size())) {
        Finish(true);
        return;
    }
    const int i = NextWaypointIndex();
    Index = i;
    // Making both equal marks the request as served. Otherwise the next choice would return
    // NextIndex again instead of moving on.
    NextIndex = Index.value();
    // A requested NextIndex is not range-checked by NextWaypointIndex, so the lookup clamps it to
    // the list; Index keeps the value as given.
    CurrentWaypoint = list[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(list.size()) - 1))];
    if (GameEntity::IsMissing(CurrentWaypoint.get())) {
        Choose();
        return;
    }
    // Direct mode accepts the waypoint without a trial path and opens all tags to the seeker,
    // since -1 has every bit set.
    if (Direct.value()) {
        if (agent()->Seeker) agent()->Seeker->traversableTags = -1;
        Finish(false);
        return;
    }
    // The first trial allows only nodes with tag 0. If it does not reach the waypoint, OnFirstPath
    // asks again with all tags. The action stays running until one of the callbacks finishes it.
    RequestPath(1, true);
}

void GetWaypointTask::RequestPath(int tagMask, bool first) {
    const engine::Vector3 from = agent()->Position();
    const engine::Vector3 to = CurrentWaypoint->transform()->position();
    // The callback may arrive after the guard was destroyed, so it tests this reference before it
    // touches the task through the captured this.
    auto self = engine::Ref<GridPathMover>(agent().get());
    auto path = pathfinding::ABPath::Construct(from, to, [this, self, first](const pathfinding::PathPtr& p) {
        if (!self) return; // the guard is gone, and so is the graph that owns this task
        if (first)
            OnFirstPath(p);
        else
            OnSecondPath(p);
    });
    // Each bit admits one node tag: 1 admits tag 0 alone, -1 admits them all.
    path->enabledTags = tagMask;
    pathfinding::AstarPath::StartPath(path);
}

void GetWaypointTask::OnFirstPath(const pathfinding::PathPtr& p) {
    // A path without an error can still stop short of the waypoint, so its last point must lie
    // within 1 unit of it. Only then is the seeker limited to tag 0 as well, matching the path
    // that was tested.
    if (!p->error() && !p->vectorPath.empty() && CurrentWaypoint &&
        (Flat(CurrentWaypoint->transform()->position()) - Flat(p->vectorPath.back())).magnitude() < 1.0f) {
        if (agent()->Seeker) agent()->Seeker->traversableTags = 1;
        Finish(false);
        return;
    }
    RequestPath(-1, false);
}

void GetWaypointTask::OnSecondPath(const pathfinding::PathPtr& p) {
    // An error moves on to another waypoint without recording FirstFailedIndex; this case is
    // bounded by the try count in Choose.
    if (p->error()) {
        Choose();
        return;
    }
    if (agent()->Seeker) agent()->Seeker->traversableTags = -1;
    bool tagged = false;
    const int count = static_cast<int>(p->path.size());
    // Looks at the first three nodes, where a tag means the way is obstructed close to the guard;
    // tags further along are accepted. On a shorter path the clamp rereads the last node, so with
    // two nodes k = 2 checks node 1 again.
    for (int k = 0; k < 3 && count > 0; ++k)
        if (p->path[static_cast<std::size_t>(std::clamp(k, 0, count - 1))].Tag() != 0) tagged = true;
    if (!tagged) {
        Finish(false);
        return;
    }
    // Coming back to the first waypoint that failed this test means the search has gone round.
    // With three waypoints, no Loop and a start at 0, the choices are 1, 2, then 1 again after the
    // turn, and the search ends there as blocked.
    if (FirstFailedIndex == Index.value()) {
        Finish(true);
        return;
    }
    if (FirstFailedIndex < 0) FirstFailedIndex = Index.value();
    Choose();
}

// Every outcome here ends the action with success, so the graph has to read Blocked to learn that
// no way was found. An inactive waypoint also takes the placeholder branch, with Blocked left
// false.
void GetWaypointTask::Finish(bool blocked) {
    engine::Vector3 destination;
    GameEntity* waypoint = CurrentWaypoint.get();
    if (!GameEntity::IsMissing(waypoint) && waypoint->IsActive() && !blocked) {
        Target = CurrentWaypoint;
        // A single-use waypoint is switched off when it is chosen, not when the guard gets there.
        // The blocked branch below uses it up too.
        if (waypoint->SingleUse) waypoint->SetActive(false);
        destination = waypoint->transform()->position();
    } else {
        if (!GameEntity::IsMissing(waypoint) && waypoint->SingleUse) waypoint->SetActive(false);
        // The guard becomes its own destination: the placeholder stands at the nearest graph node,
        // or at the body's position when there is no graph or node. Target thus refers to an
        // entity in this case too.
        placeholder_ = std::make_unique<GameEntity>();
        Target = EntityRef(placeholder_.get());
        const engine::Vector3 body = agent()->Position();
        destination = body;
        if (const pathfinding::AstarPath* astar = pathfinding::AstarPath::active())
            if (const pathfinding::GraphNode node = astar->GetNearest(body))
                destination = node.position().ToVector3();
        placeholder_->SetCachedPosition(destination);
    }
    Destination = destination;
    // Clears the memory of failures so that the next search starts its round afresh.
    FirstFailedIndex = -1;
    Blocked = blocked;
    EndAction(true);
}

// ---- Go To Destination ------------------------------------------------------------------------

void GoToDestinationTask::VisitFields(engine::FieldVisitor& v) {
    v.Field("Destination", Destination);
    v.Field("Target", Target);
    v.Field("Speed", Speed);
    v.Field("Arrived", Arrived);
}

void GoToDestinationTask::OnExecute() {
    GridPathMover& mover = *agent();
    // A zero vector counts as not set and is replaced by the target's position. A destination at
    // exactly the origin is therefore taken from the target whenever there is one.
    if (Destination.value() == engine::Vector3::zero() && Target.value())
        Destination = Target.value()->GetPosition();
    const engine::Vector2 body = Flat(mover.Position()), to = Flat(Destination.value());
    // Already within 0.1 units: the action succeeds without changing the mover's speed or starting
    // a path.
    if (body == to || (body - to).magnitude() < 0.1f) {
        Arrived = true;
        EndAction(true);
        return;
    }
    mover.Speed = Speed.value();
    Arrived = false;
    // Only a switched-off mover keeps the guard waiting here: every stop (the look at the last
    // waypoint among them) clears the mover's movement flag, which MoveTo below sets again.
    if (!mover.enabled()) return;
    ArrivalTest();
    // ArrivalTest may have ended the action, for example because Target is empty; sending the
    // mover off after that would start a walk nobody waits for.
    if (!isRunning()) return;
    GameEntity* target = Target.value().get();
    EnemyManager* enemies = EnemyManager::Instance();
    if (enemies != nullptr && target != nullptr) {
        // With a registry, it receives the mover and the target in place of a direct MoveTo from
        // here.
        enemies->GetChaseDestination(&mover, target);
    } else {
        // Without a registry (a level played on its own) the guard walks to its destination.
        const engine::Vector3 d = target != nullptr ? target->GetPosition() : Destination.value();
        mover.MoveTo(d.x, d.y, d.z);
    }
}

void GoToDestinationTask::OnUpdate() {
    ArrivalTest();
}

void GoToDestinationTask::ArrivalTest() {
    Arrived = false;
    const GridPathMover& mover = *agent();
    // Arrival counts only while the mover has a path. An empty Target also ends the walk as
    // arrived, so the action cannot wait on a target that is gone.
    if ((mover.HasArrived() && mover.HasPath()) || !Target.value()) {
        Arrived = true;
        EndAction(true);
    }
}

// ---- Look At Waypoint And Stop ----------------------------------------------------------------

void LookAtWaypointAndStopTask::VisitFields(engine::FieldVisitor& v) {
    v.Field("Waypoint", Waypoint);
}

std::string LookAtWaypointAndStopTask::OnInit() {
    controller_ = agent()->GetComponent<GuardController>();
    return {};
}

void LookAtWaypointAndStopTask::OnExecute() {
    GridPathMover& mover = *agent();
    // In this state the guard halts and keeps its facing, unless its controller ignores contact. A
    // guard without a controller halts as well.
    if (CurrentStateName(mover) == HaltStateName && !(controller_ && controller_->IgnoresContact)) {
        mover.Halt();
        EndAction(true);
        return;
    }
    mover.Stop(false);
    // The offset is passed unscaled, so Face gets a direction whose length is the distance to the
    // waypoint.
    const engine::Vector3 d = Waypoint.value() - mover.transform()->position();
    mover.Face(d.x, d.y);
    EndAction(true);
}

// ---- Looking ----------------------------------------------------------------------------------

void LookingTask::VisitFields(engine::FieldVisitor& v) {
    v.Field("Target", Target);
    v.Field("Emitter", Emitter);
    v.Field("EndClip", EndClip);
    v.Field("LookAtTarget", LookAtTarget);
    v.Field("MinDuration", MinDuration);
    v.Field("MaxDuration", MaxDuration);
    v.Field("ExtraLooks", ExtraLooks);
    v.Field("Done", Done);
}

bool LookingTask::LookIsOpen(FacingDirection direction) const {
    const int layer = engine::ProjectSettings::NameToLayer(LookLayerName);
    // If the project has no such layer the index is negative and cannot be shifted into a mask, so
    // each direction counts as open.
    if (layer < 0) return true;
    const engine::Vector3 body = agent()->Position();
    return !engine::Physics2D::Raycast(Flat(body), GameDirection::ToVector(direction), 1.5f, 1 << layer);
}

std::vector<LookCandidate> LookingTask::BuildLooks() {
    // An empty target gets an entity owned by this task, so the parameter refers to something
    // during the looks.
    if (GameEntity::IsMissing(Target.value().get()) && !Target.value()) {
        placeholder_ = std::make_unique<GameEntity>();
        Target = EntityRef(placeholder_.get());
    }
    const GameEntity* target = Target.value().get();
    const bool placeholder = GameEntity::IsMissing(target);
    // A real target supplies its own looks, but not while a tagged node lies ahead; then the guard
    // looks around as it does without a target.
    if (!placeholder && !agent()->TaggedNodeAhead()) return target->Looks;

    const int n = ExtraLooks.value();
    const FacingDirection facing = GameDirection::FromVector(agent()->Facing);
    std::vector<LookCandidate> looks;
    LookCandidate first;
    first.Duration = MinDuration.value();
    first.Direction = facing;
    looks.push_back(first);
    const int s = engine::Random::Range(0, 2) == 0 ? -1 : 1;
    // Each round adds up to one look per side, so half the extra looks are needed. Halves go to
    // the even number: 1 extra gives 0 rounds, 3 give 2, and 5 give 2.
    const int w = static_cast<int>(std::nearbyint(static_cast<double>(n) * 0.5)); // halves to even
    const int f = facing == FacingDirection::None ? 0 : static_cast<int>(facing);
    auto duration = [&] {
        const float u = engine::Random::Range(0.0f, 1.0f);
        // The draw is scaled by the maximum and then raised to the minimum. With 1 and 4, u = 0.5
        // gives 2 seconds and u = 0.1 gives 0.4, lifted to 1.
        return std::max(MinDuration.value(), std::min(MaxDuration.value(), u * MaxDuration.value()));
    };
    for (int k = 1; k <= w; ++k) {
        LookCandidate one, other;
        one.Direction = Wrap(f + k * s);
        one.Duration = duration();
        other.Direction = Wrap(f - k * s);
        other.Duration = duration();
        if (LookIsOpen(one.Direction)) {
            // Inserting at k keeps one side together ahead of the other: after two open rounds the
            // order is facing, +1, +2, -1, -2 in steps of s. When walls have removed looks the
            // list can be shorter than k, and inserting there would be out of range, so the look
            // is appended.
            if (static_cast<int>(looks.size()) >= k)
                looks.insert(looks.begin() + k, one);
            else
                looks.push_back(one);
        }
        if (LookIsOpen(other.Direction)) looks.push_back(other);
    }
    // Rounding up can yield one look too many. With 3 extra and no walls there are 5 looks for a
    // limit of 4, and the last one is dropped.
    if (static_cast<int>(looks.size()) > n + 1) looks.pop_back();
    return looks;
}

void LookingTask::OnExecute() {
    endClipPlayed_ = false;
    SetAnimationState(*agent(), 0);
    Looks = BuildLooks();
    // With nothing to look at, the guard is not stopped and Done is set at once; the action itself
    // keeps running.
    if (Looks.empty()) {
        Done = true;
        return;
    }
    agent()->Stop(false);
    // Starting at -1 lets StartNextLook advance to entry 0. LookEnd grows by each look's duration
    // as it starts: durations 1, 2 and 1.5 give ends at 1, 3 and 4.5, the last equal to Total.
    CurrentLook = -1;
    LookEnd = 0.0f;
    Total = 0.0f;
    for (const LookCandidate& look : Looks)
        Total += look.Duration;
    StartNextLook();
    OnUpdate();
}

void LookingTask::StartNextLook() {
    CurrentLook = std::max(0, std::min(CurrentLook + 1, static_cast<int>(Looks.size()) - 1));
    const LookCandidate& look = Looks[static_cast<std::size_t>(CurrentLook)];
    GridPathMover& mover = *agent();
    const GameEntity* target = Target.value().get();
    // Facing the target replaces only the look's direction; its duration, sounds and animation
    // state still apply.
    if (target != nullptr && target->LookAt && LookAtTarget.value()) {
        const engine::Vector3 d = target->GetPosition() - mover.Position();
        mover.Face(d.x, d.y);
    } else {
        const engine::Vector2 step = GameDirection::ToVector(look.Direction);
        mover.Face(step.x, step.y);
    }
    LookEnd += look.Duration;
    if (engine::AudioSource* emitter = Emitter.value().get(); emitter != nullptr && !look.Sounds.empty()) {
        PlaySound(*emitter, RandomClip(look.Sounds));
    }
    SetAnimationState(mover, look.State);
}

void LookingTask::OnUpdate() {
    if (elapsedTime() < Total && !Done.value()) {
        if (elapsedTime() >= LookEnd) StartNextLook();
        return;
    }
    // The end clip once per run: the action runs on after its looks until the graph moves on.
    if (!endClipPlayed_) {
        endClipPlayed_ = true;
        // The end clip is left out when the last look has sounds of its own. The index is tested
        // first because Looks may be empty.
        const bool lookHasSounds = CurrentLook >= 0 && CurrentLook < static_cast<int>(Looks.size()) &&
                                   !Looks[static_cast<std::size_t>(CurrentLook)].Sounds.empty();
        engine::AudioSource* emitter = Emitter.value().get();
        if (emitter != nullptr && EndClip.value() && !lookHasSounds) {
            PlaySound(*emitter, EndClip.value());
        }
    }
    Done = true;
}

// Done is cleared because OnUpdate reads it: left true, it would cut the next run short before its
// first look was over.
void LookingTask::OnStop() {
    SetAnimationState(*agent(), 0);
    Done = false;
}

// ---- the small ones ---------------------------------------------------------------------------

void SetStartPositionTask::OnExecute() {
    const EntityList& list = Waypoints.value();
    // Only the first waypoint matters here. If it is missing the guard stays where it is and the
    // action fails, even when later entries exist.
    if (list.empty() || !list.front()) {
        engine::Debug::LogWarning(EmptyWarning);
        EndAction(false);
        return;
    }
    agent()->transform()->SetPosition(list.front()->transform()->position());
    EndAction(true);
}

void SetStartRotationTask::OnExecute() {
    agent()->Face(Facing.x, Facing.y);
    EndAction(true);
}

void StopMovementTask::OnExecute() {
    if (FaceDirection.value()) {
        const engine::Vector2 step = GameDirection::ToVector(Direction.value());
        agent()->StopAndFace(step.x, step.y);
    } else {
        agent()->Stop(false);
    }
    EndAction(true);
}

void GetPositionFromTransformTask::OnExecute() {
    if (!Source.value()) throw engine::NullReferenceException("Get Position From Transform: no source");
    Position = Source.value()->position();
    EndAction(true);
}

void GetReactionTimeFromDistanceTask::VisitFields(engine::FieldVisitor& v) {
    v.Field("Factor", Factor);
    v.Field("Curve", Curve);
    v.Field("TargetPosition", TargetPosition);
    v.Field("Result", Result);
}

std::string GetReactionTimeFromDistanceTask::OnInit() {
    cone_ = agent()->GetComponentInChildren<lights::RadialLight>();
    return {};
}

void GetReactionTimeFromDistanceTask::OnExecute() {
    if (!cone_)
        throw engine::NullReferenceException("Get Reaction Time From Distance: the guard has no cone");
    const float d = (Flat(agent()->transform()->position()) - Flat(TargetPosition.value())).magnitude();
    // The distance becomes a share of the cone's radius, capped at 1. With a radius of 5, a target
    // 2 away reads the curve at 0.4 and one 8 away reads it at 1; Factor then scales the curve's
    // value.
    const float t = std::clamp(d / cone_->radius(), 0.0f, 1.0f);
    Result = Curve.value().Evaluate(t) * Factor.value();
    EndAction(true);
}

void GetSpineRotationTask::OnExecute() {
    GameEntity* entity = Entity.value().get();
    if (entity == nullptr) {
        EndAction(false);
        return;
    }
    engine::Transform* parent = entity->transform()->parent();
    // The search starts at the parent when there is one, so an animator on a sibling of the entity
    // is found too.
    const engine::Component* holder =
        parent != nullptr ? static_cast<const engine::Component*>(parent) : entity;
    if (const DirectionalSpineAnimator* animator =
            holder->GetComponentInChildren<DirectionalSpineAnimator>()) {
        Facing = engine::Vector3(animator->Direction.x, animator->Direction.y, 0.0f);
        EndAction(true);
    }
    // Position is written with or without an animator, while Facing keeps its earlier value when
    // none is found.
    Position = entity->GetPosition();
    EndAction(true);
}

void UpdateSeekerTask::OnExecute() {
    agent()->startEndModifier.exactStartPoint = NodeConnectionStart.value()
                                                    ? pathfinding::Exactness::NodeConnection
                                                    : pathfinding::Exactness::Original;
    EndAction(true);
}

void BoostSpeedTask::VisitFields(engine::FieldVisitor& v) {
    v.Field("Randomize", Randomize);
    v.Field("FixedValue", FixedValue);
    v.Field("Result", Result);
    v.Field("Max", Max);
    v.Field("Min", Min);
}

void BoostSpeedTask::OnExecute() {
    // Only Result is written; the mover's speed does not change until something applies the value.
    Result = Randomize.value() ? engine::Random::Range(Min.value(), Max.value()) : FixedValue.value();
    EndAction(true);
}

// ---- the random walker ------------------------------------------------------------------------

void RandomAreaWalker::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Mover", Mover);
}

void RandomAreaWalker::Start() {
    Area = GetComponent<engine::Collider2D>();
    const pathfinding::AstarPath* astar = pathfinding::AstarPath::active();
    if (!Area || !Mover || astar == nullptr || astar->graphs.empty())
        throw engine::NullReferenceException("RandomAreaWalker '" + name() +
                                             "' needs a collider, a mover and a graph");
    // Only the first graph is searched, within the bounds of the collider and not its exact shape.
    // If no node lies there the guard stays put.
    const std::vector<pathfinding::GraphNode> nodes = astar->graphs.front().GetNodesInRegion(Area->bounds());
    if (nodes.empty()) return;
    const pathfinding::GraphNode node =
        nodes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(nodes.size())))];
    const engine::Vector3 p = node.position().ToVector3();
    Mover->MoveTo(p.x, p.y, p.z);
}

} // namespace gloamwick

/*
 * Keeps an ordered list of chasing guards and turns a guard's position in that list into a place
 * around the target. Register and Unregister maintain the list, and GetChaseDestination reads it
 * to send a guard either to its place or straight to the target. Places are computed on demand,
 * cached per target in Spreads, and renewed when the group outgrows them or a noise names that
 * target. The same list changes drive the achievement counters, and a scene load empties the list
 * and the cache.
 */
#include "game/guards/EnemyManager.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/Serialization.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/IAchievementReporter.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentService.h"
#include "game/core/ProgressRecord.h"
#include "game/core/SceneIndex.h"
#include "game/core/SceneLoader.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/gameplay/motion/GridPathMover.h"
#include "game/guards/GuardController.h"
#include "game/guards/SpreadNodes.h"
#include "game/platform/AchievementId.h"
#include "game/platform/PlatformServices.h"
#include "kits/behaviour/GraphOwner.h"
#include "kits/pathfinding/AstarPath.h"

#include <algorithm>

namespace gloamwick {

GLOAMWICK_CLASS(EnemyManager, engine::MonoBehaviour, IEnemyManager) {}

namespace {

// A missing component becomes an error that names the guard, so broken content can be found from
// the message.
GuardController& ControllerOf(const GridPathMover& guard) {
    GuardController* controller = guard.GetComponent<GuardController>();
    if (controller == nullptr)
        throw engine::NullReferenceException("guard '" + guard.name() + "' has no GuardController");
    return *controller;
}

behaviour::FsmOwner& MachineOf(const GridPathMover& guard) {
    if (!guard.TreeOwner)
        throw engine::NullReferenceException("guard '" + guard.name() + "' has no state machine");
    return *guard.TreeOwner;
}

void Report(AchievementId id) {
    if (IAchievementReporter* reporter = PersistentService<IAchievementReporter>())
        reporter->ReportAchievement(static_cast<int>(id), 1.0f);
}

// Without platform services an achievement counts as not done, so its counting stays on.
bool IsDone(AchievementId id) {
    PlatformServices* platform = GameManager::PlatformServices();
    return platform != nullptr && platform->IsAchievementDone(id);
}

} // namespace

EnemyManager* EnemyManager::Instance() {
    return PersistentService<EnemyManager>();
}

void EnemyManager::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("ChaseCountGoal", ChaseCountGoal);
    visitor.Field("EscapeCountdown", EscapeCountdown);
}

void EnemyManager::Start() {
    GameEvents::add_NoiseMade({this, &EnemyManager::OnNoiseMade});
    GameEvents::add_SceneLoaded({this, &EnemyManager::OnGameSceneLoaded});
    // The callback holds a Ref instead of a bare this, so a call that arrives after the manager is
    // destroyed does nothing.
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Add(
        [self = engine::Ref<EnemyManager>(this)](engine::Scene scene, engine::LoadSceneMode mode) {
            if (EnemyManager* manager = self.get()) manager->OnSceneLoaded(scene, mode);
        });
    subscribed_ = true;
    // Register counts only while GroupChaseCount is at most 2, so 3 switches the group count off.
    // In the same way, 0 seconds switches off the long-chase report.
    GroupChaseCount = IsDone(AchievementId::Pack) ? 3 : 0;
    ChaseAchievementSeconds = IsDone(AchievementId::LongChase) ? 0 : 5;
}

// Both OnDisable and OnDestroy come here, and the flag makes the second call do nothing. The
// game's own SceneLoaded subscription is kept until OnDestroy.
void EnemyManager::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    GameEvents::remove_NoiseMade({this, &EnemyManager::OnNoiseMade});
    engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
}

void EnemyManager::OnDisable() {
    Unsubscribe();
}

void EnemyManager::OnDestroy() {
    Unsubscribe();
    GameEvents::remove_SceneLoaded({this, &EnemyManager::OnGameSceneLoaded});
}

// The manager outlives the scene, so entries of the old scene's guards have to go. FlaggedCount is
// reset together with Chasers because Register uses it as an offset from the end of that list.
void EnemyManager::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode) {
    engine::Debug::Log("EnemyManager: guards of " + scene.name());
    Chasers.clear();
    Spreads.clear();
    FlaggedCount = 0;
    AllGuards.clear();
    for (GridPathMover* mover : engine::Object::FindObjectsOfType<GridPathMover>())
        AllGuards.emplace_back(mover);
}

void EnemyManager::OnGameSceneLoaded() {
    const SceneLoader* loader = GameManager::SceneLoader();
    // Loading the same scene again keeps the countdown, so escapes made before a reload still
    // count. A different scene, or no loader, starts it again at 5.
    if (loader == nullptr || SceneIndex::Current() != loader->PreviousScene) EscapeCountdown = 5;
}

void EnemyManager::OnNoiseMade(engine::Object*, NoiseInfo noise) {
    RespreadAroundTarget(noise.Entity);
}

// The result is also the guard's index into a spread's Positions, so list order decides who stands
// where.
int EnemyManager::IndexOf(const GridPathMover* guard) const {
    for (std::size_t i = 0; i < Chasers.size(); ++i)
        if (Chasers[i].get() == guard) return static_cast<int>(i);
    return -1;
}

bool EnemyManager::IsRegistered(const GridPathMover* guard) const {
    return guard != nullptr && IndexOf(guard) >= 0;
}

void EnemyManager::Register(GridPathMover* guard) {
    if (guard == nullptr || IsRegistered(guard)) return;
    // Both lookups can throw, and they run before anything is changed, so a guard with a missing
    // part leaves the list and the counters as they were.
    const GuardController& controller = ControllerOf(*guard);
    const std::string state = MachineOf(*guard).currentStateName();
    if (LevelManager* levels = GameManager::LevelManager()) {
        const ProgressRecord* progress = levels->Progress.get();
        if (progress != nullptr && progress->NamedGuardCount < ChaseCountGoal && state == TallyStateName)
            levels->AddCount(ChaseCountGoal);
    }
    if (controller.IgnoresContact) {
        ++FlaggedCount;
        Chasers.emplace_back(guard);
    } else {
        // Keeps the last FlaggedCount entries for the flagged guards. With A, B and flagged F in
        // the list, C goes in before F and gives A, B, C, F, which moves F from index 2 to 3 and
        // so to another place.
        Chasers.insert(Chasers.end() - FlaggedCount, engine::Ref<GridPathMover>(guard));
    }
    // Needs at least three chasers, two of them in the pack state. With states Chase, Charge,
    // Chase the count reaches 2 and the achievement is reported; with a single Chase it falls back
    // to 0, so partial counts do not add up over several registrations.
    if (GroupChaseCount <= 2 && Chasers.size() >= 3) {
        for (const auto& chaser : Chasers) {
            if (chaser && chaser->StateName() == PackStateName) ++GroupChaseCount;
            if (GroupChaseCount == 2) break;
        }
        if (GroupChaseCount >= 2) {
            Report(AchievementId::Pack);
            GroupChaseCount = 3; // once: the group chase counts no further
        } else {
            GroupChaseCount = 0;
        }
    }
    GameEvents::RaiseEnemyListChanged(true);
}

void EnemyManager::Unregister(GridPathMover* guard) {
    const int index = IndexOf(guard);
    if (index < 0) return;
    // Out of the list first: a guard whose content lacks a part below still stops counting as a chaser.
    Chasers.erase(Chasers.begin() + index);
    // Later chasers move up one index after the erase and take over the place before theirs.
    // Cached places are dropped only when the last chaser leaves.
    if (Chasers.empty()) Spreads.clear();
    const GuardController* controller = guard->GetComponent<GuardController>();
    // The flag must have the same value as at registration, or the block of flagged guards at the
    // end of the list would be miscounted.
    if (controller != nullptr && controller->IgnoresContact) FlaggedCount = std::max(0, FlaggedCount - 1);
    GameEvents::RaiseEnemyListChanged(false);
    if (controller == nullptr) ControllerOf(*guard); // the content error, after the list is right
    // Counts only chases that end with the escape flag set. From 5, the fifth such end reaches 0
    // and reports; after that the first test stops the counting until a scene load resets it.
    if (EscapeCountdown > 0 && MachineOf(*guard).blackboard().GetValue<bool>(EscapeFlagName)) {
        if (--EscapeCountdown == 0) Report(AchievementId::GuardsShaken);
    }
}

bool EnemyManager::IsPlayerSeen() const {
    // A Ref to a destroyed guard tests false and is skipped, as such entries can stay in the list
    // until Unregister or a scene load.
    for (const auto& chaser : Chasers)
        if (chaser && chaser->SeesPlayer()) return true;
    return false;
}

bool EnemyManager::AnyGuardInPackState() const {
    for (const auto& chaser : Chasers) {
        if (!chaser) continue;
        const std::string state = chaser->StateName();
        if (!state.empty() && state == PackStateName) return true;
    }
    return false;
}

engine::Vector3 EnemyManager::GetChaseDestination(GridPathMover* guard, GameEntity* target) {
    // Only a chaser has a place around the target: a guard on its rounds walks to its waypoint.
    if (HasSeveralChasers() && IsRegistered(guard) &&
        MachineOf(*guard).currentStateName() != DirectChaseStateName) {
        const engine::Vector3 p = GetSpreadDestination(guard, target);
        guard->MoveTo(p.x, p.y, p.z);
        return p;
    }
    const engine::Vector3 p = target->GetPosition();
    guard->MoveTo(p.x, p.y, p.z);
    return target->GetPosition();
}

int EnemyManager::SpreadIndexOf(const GameEntity* target) const {
    for (std::size_t i = 0; i < Spreads.size(); ++i)
        if (Spreads[i].Target.get() == target) return static_cast<int>(i);
    return -1;
}

engine::Vector3 EnemyManager::GetSpreadDestination(GridPathMover* guard, GameEntity* target) {
    if (Chasers.size() <= 1) return target->GetPosition();
    // Registering first gives the guard an index, and it also makes the size comparison below
    // include this guard.
    if (!IsRegistered(guard)) Register(guard);
    const std::size_t k = static_cast<std::size_t>(IndexOf(guard));
    int entry = SpreadIndexOf(target);
    if (entry < 0) {
        // The new entry is appended, so it is the last one.
        BuildSpread(target, false, 0);
        entry = static_cast<int>(Spreads.size()) - 1;
    } else if (Spreads[static_cast<std::size_t>(entry)].Positions.size() < Chasers.size()) {
        BuildSpread(target, true, entry); // renewed in place: one entry per target
    }
    const auto& positions = Spreads[static_cast<std::size_t>(entry)].Positions;
    // A small pocket of floor has fewer places than chasers: the later ones go to the target.
    return k < positions.size() ? positions[k] : target->GetPosition();
}

void EnemyManager::RespreadAroundTarget(GameEntity* target) {
    if (Chasers.size() <= 1 || target == nullptr) return;
    const int entry = SpreadIndexOf(target);
    // Only a target that already has places is renewed; for others GetSpreadDestination builds
    // them when a chaser first asks.
    if (entry >= 0) BuildSpread(target, true, entry);
}

void EnemyManager::BuildSpread(GameEntity* target, bool replace, int index) {
    pathfinding::AstarPath* astar = pathfinding::AstarPath::active();
    if (astar == nullptr || astar->graphs.empty())
        throw engine::NullReferenceException("EnemyManager: no pathfinding graph to spread the chasers on");
    pathfinding::NNConstraint open;
    open.constrainTags = true;
    // This is a bit mask, so 1 admits tag 0 alone. The search then cannot start from a node that a
    // closed gate or a tagging obstacle has marked.
    open.tags = 1;
    const pathfinding::GraphNode seed = astar->graphs.front().GetNearest(target->GetPosition(), open);
    SpreadAssignment spread{engine::Ref<GameEntity>(target), {}};
    for (const pathfinding::GraphNode& node : CollectNodes(seed, static_cast<int>(Chasers.size())))
        spread.Positions.push_back(node.position().ToVector3());
    // Replacing in place keeps the other entries' indices valid and avoids a second entry for the
    // target, which SpreadIndexOf would never reach because it stops at the first match.
    if (replace)
        Spreads[static_cast<std::size_t>(index)] = std::move(spread);
    else
        Spreads.push_back(std::move(spread));
}

} // namespace gloamwick

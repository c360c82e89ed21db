#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/content/SceneManager.h"
#include "engine/math/Vector3.h"
#include "game/core/NoiseInfo.h"
#include "game/gameplay/player/IEnemyManager.h"

#include <string>
#include <vector>

namespace gloamwick {

class GameEntity;
class GridPathMover;

// The places of the chasers around one chased target: position k is the k-th chaser's.
struct SpreadAssignment {
    engine::Ref<GameEntity> Target;
    std::vector<engine::Vector3> Positions;
};

// The registry of the guards that chase, on the persistent object. The guards' graphs register a
// guard when its chase begins and unregister it when the chase ends; the registry answers whether a
// chaser sees the player and gives each chaser its own place around the target, so a group spreads
// over the nodes around the player instead of piling onto one point. It keeps the chase
// achievements' counters and empties itself at every scene load.
class EnemyManager : public engine::MonoBehaviour, public IEnemyManager {
  public:
    // The state names compared with the guards' state machines (graphs/Guard.fsm).
    static constexpr const char* TallyStateName = "Chase";
    static constexpr const char* PackStateName = "Chase";
    static constexpr const char* DirectChaseStateName = "Charge";
    // The guard's blackboard flag read when its chase ends: it lost the player.
    static constexpr const char* EscapeFlagName = "Escaped";

    // "Follow Player" reports the long-chase achievement after this many seconds of one chase and
    // then sets it to -1; 0 or less switches the report off.
    static inline int ChaseAchievementSeconds = 5;

    // Unflagged chasers first, then those that ignore contact, each block in registration order.
    std::vector<engine::Ref<GridPathMover>> Chasers;
    std::vector<engine::Ref<GridPathMover>> AllGuards;
    std::vector<SpreadAssignment> Spreads;
    int FlaggedCount = 0;
    int ChaseCountGoal = 100;
    int EscapeCountdown = 5;
    // Chasers in the pack state counted for the group-chase achievement; 3 once it is done.
    int GroupChaseCount = 0;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
    void OnGameSceneLoaded();
    void OnNoiseMade(engine::Object* source, NoiseInfo noise);

    void Register(GridPathMover* guard);
    void Unregister(GridPathMover* guard);
    bool IsRegistered(const GridPathMover* guard) const;
    bool HasSeveralChasers() const { return Chasers.size() > 1; }
    bool IsPlayerSeen() const override;
    bool AnyGuardInPackState() const;
    bool IsPlayerSeenByPack() const { return IsPlayerSeen() && AnyGuardInPackState(); }
    int RegisteredChasers() const override { return static_cast<int>(Chasers.size()); }

    // Sends the guard towards the target: to its spread place while several guards chase (it must be
    // one of them), to the target itself otherwise. Gives the point it sent the guard to.
    engine::Vector3 GetChaseDestination(GridPathMover* guard, GameEntity* target);
    // The guard's place around the target (the target's position with one chaser or none).
    engine::Vector3 GetSpreadDestination(GridPathMover* guard, GameEntity* target);
    void RespreadAroundTarget(GameEntity* target) override;
    void BuildSpread(GameEntity* target, bool replace, int index);
    void ClearSpreads() { Spreads.clear(); }

    // The registry on the persistent object, or nullptr.
    static EnemyManager* Instance();

  private:
    int IndexOf(const GridPathMover* guard) const;
    int SpreadIndexOf(const GameEntity* target) const;
    void Unsubscribe();
    bool subscribed_ = false;
    int sceneLoadedToken_ = 0;
};

} // namespace gloamwick

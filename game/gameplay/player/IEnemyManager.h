#pragma once

namespace gloamwick {

class GameEntity;

// The guards' registry as the player's side and the guards' mover ask it. EnemyManager (game/guards,
// on the persistent object) implements it; without one no guard is registered, so nobody sees the
// player and there is no chase to re-spread.
class IEnemyManager {
  public:
    virtual ~IEnemyManager() = default;
    // At least one registered guard has the player in sight.
    virtual bool IsPlayerSeen() const = 0;
    // With more than one guard chasing, their destinations are spread around the target again.
    virtual void RespreadAroundTarget(GameEntity* target) = 0;
    // How many guards are chasing.
    virtual int RegisteredChasers() const { return 0; }

    // The registry on the persistent object, or nullptr.
    static IEnemyManager* Find();
    // False without a registry.
    static bool PlayerSeen();
    static void Respread(GameEntity* target);
    // 0 without a registry.
    static int ChaserCount();
};

} // namespace gloamwick

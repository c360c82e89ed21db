/*
 * Static shortcuts that look the registry up anew on each call, so a caller needs neither to keep
 * a pointer to it nor to test one for null.
 */
#include "game/gameplay/player/IEnemyManager.h"

#include "game/core/PersistentService.h"

namespace gloamwick {

IEnemyManager* IEnemyManager::Find() {
    return PersistentService<IEnemyManager>();
}

bool IEnemyManager::PlayerSeen() {
    const IEnemyManager* enemies = Find();
    return enemies != nullptr && enemies->IsPlayerSeen();
}

void IEnemyManager::Respread(GameEntity* target) {
    if (IEnemyManager* enemies = Find()) enemies->RespreadAroundTarget(target);
}

int IEnemyManager::ChaserCount() {
    const IEnemyManager* enemies = Find();
    return enemies != nullptr ? enemies->RegisteredChasers() : 0;
}

} // namespace gloamwick

#pragma once
#include "game/core/IAchievementReporter.h"
#include "game/core/PersistentService.h"
#include "game/platform/AchievementId.h"

namespace gloamwick {

// The player's achievements go to the platform services on the persistent object, always with
// progress 1.0; without them (a level played on its own in a test) nothing is reported.
inline void ReportAchievement(AchievementId id) {
    if (IAchievementReporter* reporter = PersistentService<IAchievementReporter>())
        reporter->ReportAchievement(static_cast<int>(id), 1.0f);
}

} // namespace gloamwick

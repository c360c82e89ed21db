#pragma once
#include "game/platform/AchievementId.h"

#include <string>

namespace gloamwick {

// An achievement by id, shown as its name.
struct AchievementInfo {
    AchievementId Id = AchievementId::FinalModeExit;

    constexpr AchievementInfo() = default;
    constexpr explicit AchievementInfo(AchievementId id) : Id(id) {}

    constexpr AchievementId GetId() const { return Id; }
    std::string ToString() const { return gloamwick::ToString(Id); }
};

} // namespace gloamwick

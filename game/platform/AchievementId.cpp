/*
 * Names achievements by using the enum value as an index into one array.
 */
#include "game/platform/AchievementId.h"

#include <array>
#include <string_view>

namespace gloamwick {
namespace {

constexpr std::array<std::string_view, 28> kNames = {
    "FinalModeExit",
    "Unused",
    "NewLook",
    "AllItemsFound",
    "Spotless",
    "EveryLevelVisited",
    "SomethingUnlocked",
    "EverythingUnlocked",
    "GuardsShaken",
    "HiddenInSight",
    "FirstTime",
    "EveryFirstTime",
    "FaceToFace",
    "Crowd",
    "LongChase",
    "NightShifts",
    "DayShifts",
    "FifthTry",
    "Overview",
    "NamedGuards",
    "StainTimeout",
    "Seen",
    "Pack",
    "TalkedToActor1",
    "TalkedToActor2",
    "TalkedToActor3",
    "TalkedToActor4",
    "Deliveries",
};

} // namespace

std::string ToString(AchievementId id) {
    const auto index = static_cast<int>(id);
    // The last name is at 27, so 28 comes out as "28".
    if (index >= 0 && index < static_cast<int>(kNames.size())) return std::string(kNames[index]);
    return std::to_string(index);
}

} // namespace gloamwick

#pragma once
#include <string>

namespace gloamwick {

// The game's achievements. A value's name is the achievement's name on the platform (the Game Center
// back-end puts its identifier prefix in front); the comments say who reports it.
enum class AchievementId : int {
    FinalModeExit = 0,     // the level exit, used in game mode 20
    Unused = 1,            // never reported
    NewLook = 2,           // a gameplay scene loaded with a look other than the default
    AllItemsFound = 3,     // the tenth found item
    Spotless = 4,          // a level cleaned to exactly 100 %
    EveryLevelVisited = 5, // the first twenty levels all visited
    SomethingUnlocked = 6, // an extra level or an item unlocked
    EverythingUnlocked = 7,
    GuardsShaken = 8,    // escaped the chasing guards often enough in one level
    HiddenInSight = 9,   // the hiding count-down ran while a guard watched
    FirstTime = 10,      // a game mode finished for the first time
    EveryFirstTime = 11, // all twenty game modes finished
    FaceToFace = 12,     // a guard stopped facing the player with its catch animation
    Crowd = 13,          // one noise heard by more than two guards
    LongChase = 14,      // a chase that lasted
    NightShifts = 15,    // counted: levels completed at night, goal 20
    DayShifts = 16,      // counted: levels completed by day, goal 20
    FifthTry = 17,       // the fifth retry of the same level
    Overview = 18,       // counted: minutes in the camera overview
    NamedGuards = 19,    // counted: chases by named guards
    StainTimeout = 20,   // the over-stain budget ran out
    Seen = 21,           // seen by a guard
    Pack = 22,           // a group chase
    TalkedToActor1 = 23, // counted: dialogues with each of four actors, goal 15
    TalkedToActor2 = 24,
    TalkedToActor3 = 25,
    TalkedToActor4 = 26,
    Deliveries = 27, // counted: delivered objects
};

// The achievement's name as the platform knows it; a value without a name is written as its number.
std::string ToString(AchievementId id);

} // namespace gloamwick

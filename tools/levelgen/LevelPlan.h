#pragma once
// A level as its designer writes it: a map of one-unit cells and a few lines around it
// (tools/levelgen/levels/*.level, docs/levels.md). The level tool turns a plan into the scene file the
// game loads, the same bytes on every run.
#include <string>
#include <vector>

namespace gloamwick::levelgen {

// The cell letters of a map.
//   #  wall                       .  floor
//   P  the player's start          E  the exit
//   s m l  a small, medium, large stain (32, 48, 64 pixels at 32 a unit)
//   c  a crate the level asks to have delivered    b  a bin it goes into
//   h  a cupboard to hide in (left by the sides that face floor)
//   r  a rug on the floor          0-9  a guard's waypoint
//   T  the speaker of the level's conversation    t  the area that starts it (its cells' box)
//   u  the key that opens an extra (with `unlock ENTRY`)
//   k  the rosette that gives a look (with `rosette FLAG`)
//   n  a lamp whose light burns by night           d  daylight through a window, on the floor by day
//   V  a crate for delivery that stands, when the level starts, at this cell or at one of the v
//   v  another place of the V crate (each place has a spill that shows only under the crate)
//   f  a table that is there or not, by chance, when the level starts (solid while there)
struct Cell {
    int column = 0;
    int row = 0;
    char letter = '.';
};

struct GuardPlan {
    std::string name;
    // The waypoint digits in patrol order; the guard starts on the first.
    std::vector<int> route;
    int line = 0;
};

// The level's conversation: who speaks (the map's 'T') and the dialogue file.
struct TalkPlan {
    std::string speaker;
    std::string graph; // under content/, "graphs/dialogue/Level02Kitchen.dialogue"
    int line = 0;
};

// How the level differs by night (`nightfall`: the night's shade, the guards' lanterns, the map's
// lamps and daylight; `night NAME` / `day NAME`: a guard posted only then).
struct PostedGuard {
    std::string name;
    bool byNight = true; // false: posted only by day
    int line = 0;
};
struct DayNightPlan {
    bool nightfall = false;
    std::vector<PostedGuard> postedOnly;
};

struct LevelPlan {
    std::string file;  // the scene's name, "Level02"
    std::string title; // a line for the docs
    std::string idea;
    float threshold = 0.5f;
    std::string look;             // the plan's `look` line (a floor, wall and props); empty: its group's look
    std::vector<std::string> map; // rows, top first, all of one width
    std::vector<GuardPlan> guards;
    std::vector<TalkPlan> talks; // at most one
    // The level entry the map's key 'u' opens (an extra: 20 + i for extra scene i), -1 without one.
    int unlockEntry = -1;
    // The look flag (1 to 10) the map's rosette 'k' gives, -1 without one.
    int lookFlag = -1;
    // The guards hear noises (the level gets its hint bubbles): the plan line `hearing`.
    bool hearing = false;
    DayNightPlan dayNight;

    int Width() const { return map.empty() ? 0 : static_cast<int>(map.front().size()); }
    int Height() const { return static_cast<int>(map.size()); }
    // Every cell with this letter, row by row.
    std::vector<Cell> CellsOf(char letter) const;
    char At(int column, int row) const;
    // A cell's centre in world units: the map is centred on the origin, y up.
    float X(int column) const { return static_cast<float>(column) - Width() / 2.0f + 0.5f; }
    float Y(int row) const { return Height() / 2.0f - static_cast<float>(row) - 0.5f; }
};

// Reads a plan; throws std::runtime_error naming the source, the line and what is wrong.
LevelPlan ParseLevelPlan(const std::string& text, const std::string& source);

// The scene file of a plan, as JSON text.
std::string WriteScene(const LevelPlan& plan);

struct SceneFile {
    std::string path; // under content/, "scenes/Level02.json"
    std::string text;
};

// Every plan under the folder (*.level, by name) made into its scene.
std::vector<SceneFile> MakeScenes(const std::string& planFolder);

} // namespace gloamwick::levelgen

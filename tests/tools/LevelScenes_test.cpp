// The level tool: the checked-in level scenes are what it writes from their plans (so a level is
// changed by changing its plan), the same bytes every time, and a plan with a fault is refused with
// its file, line and what is wrong.
#include "tools/levelgen/LevelPlan.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

namespace gloamwick::testing {
namespace {

namespace fs = std::filesystem;
// The plans and the checked-in scenes are both looked up under this root, which the build passes
// in as a macro.
const fs::path kSource = GLOAMWICK_SOURCE_DIR;

// The stream is not checked, so a file that cannot be opened reads as an empty string and shows up
// as a difference in the comparison that follows.
std::string ReadFile(const fs::path& path) {
    // Binary mode stops the platform from translating line ends, which the byte-for-byte
    // comparison would otherwise miss.
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators take each character as it is; formatted reading with >> would skip
    // the white space.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The search resumes one character after the last hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// The tool's text is made in memory and compared with the files under content/, so this test
// writes nothing. After a change to a plan or to the writer it fails until the scenes are written
// again.
TEST(LevelScenes, TheCheckedInScenesAreWhatTheToolWritesFromThePlans) {
    const auto scenes = levelgen::MakeScenes((kSource / "tools/levelgen/levels").string());
    // With no scenes the loops below would check nothing and the test would pass, so an empty
    // result ends it here.
    ASSERT_FALSE(scenes.empty());
    for (const levelgen::SceneFile& scene : scenes) {
        // A scene that differs does not stop the loop, so one run names every scene that is out of
        // date.
        EXPECT_EQ(ReadFile(kSource / "content" / scene.path), scene.text)
            << scene.path << " differs from what gloamwick_levelgen writes: run it on content/";
        // A plan that produced this path would have the tool write over the handmade scene.
        EXPECT_NE(scene.path, "scenes/Level01.json") << "level 1 is written by hand";
    }
    // A second run over the same folder must give the same texts in the same order, or the scenes
    // would change without any change to their plans.
    const auto again = levelgen::MakeScenes((kSource / "tools/levelgen/levels").string());
    // The loop indexes both lists by the first one's size, so a difference in length has to stop
    // the test before it.
    ASSERT_EQ(again.size(), scenes.size());
    for (std::size_t i = 0; i < scenes.size(); ++i)
        EXPECT_EQ(again[i].text, scenes[i].text) << scenes[i].path;
}

// A room of 8 x 5 cells with no lines before its map, so a test can put plan lines such as "look
// marble" in front of it. The wall stub is the '#' in column 4 of the second and third rows.
constexpr const char* kRoom = "map\n"
                              "########\n"
                              "#P..#.E#\n"
                              "#.s.#..#\n"
                              "#......#\n"
                              "########\n"
                              "end\n";

// The checks look for pieces of the scene's text, so they also fix the writer's spacing, field
// order and number format; a change in layout alone makes them fail.
TEST(LevelScenes, WallCellsMergeIntoRectanglesAndEveryPieceALevelNeedsIsWritten) {
    // The second argument is only a label for the plan, whose text is passed in directly. The
    // plan's file name is taken from it without folder and extension.
    const levelgen::LevelPlan plan = levelgen::ParseLevelPlan(kRoom, "plans/Room.level");
    EXPECT_EQ(plan.file, "Room");
    const std::string scene = levelgen::WriteScene(plan);
    // Top and bottom rows, the two side columns between them and the two-cell stub: five walls.
    EXPECT_EQ(Count(scene, "\"name\": \"Wall "), 5);
    // A wall's scale is twice its size in cells: a full row of 8 x 1 gives 16 x 2, and the stub of
    // 1 x 2 gives 2 x 4 in the next check.
    EXPECT_NE(scene.find("\"localScale\": {\"x\": 16, \"y\": 2, \"z\": 1}"), std::string::npos) << scene;
    EXPECT_NE(scene.find("\"localScale\": {\"x\": 2, \"y\": 4, \"z\": 1}"), std::string::npos) << scene;
    // Each piece must occur exactly once, so one written twice fails as well as one left out. The
    // quotes around a name keep longer names that contain it from being counted.
    for (const char* piece :
         {"\"Main Camera\"", "\"CameraBounds\"", "\"AstarPath\"", "\"Level Progress\"", "\"LevelExit\"",
          "prefabs/Player.json", "\"VisionTarget\"", "prefabs/PausePanel.json", "prefabs/LevelEndPanel.json",
          "\"TransitionCamera\"", "blot_small"})
        EXPECT_EQ(Count(scene, piece), 1) << piece;
    // The map is centred: 8 x 5 cells, the bounds a tenth of a unit beyond them.
    EXPECT_NE(scene.find("{\"x\": -4.1, \"y\": -2.6, \"width\": 8.2, \"height\": 5.2}"), std::string::npos);
}

// The map is 8 x 4 cells with its centre at 0, 0. The two 't' cells are in column 3, whose middle
// is 3.5 - 4 = -0.5, and in rows 1 and 2, which meet at 4 / 2 - 2 = 0; that gives the position
// expected below.
TEST(LevelScenes, ATalkLinePlacesTheSpeakerItsBubbleTheAreaOverItsCellsAndTheWatcher) {
    const std::string plan = "talk Tamsin graphs/dialogue/Level02Kitchen.dialogue\n"
                             "map\n"
                             "########\n"
                             "#P.tT.E#\n"
                             "#..t...#\n"
                             "########\n"
                             "end\n";
    const std::string scene = levelgen::WriteScene(levelgen::ParseLevelPlan(plan, "plans/Talk.level"));
    for (const char* piece :
         {"\"DialogueWatcher\"", "\"name\": \"Tamsin\"", "prefabs/DialogueBubble.json", "\"DialogueTrigger\"",
          "graphs/dialogue/Level02Kitchen.dialogue", "art/speakers/Tamsin.sprite"})
        EXPECT_EQ(Count(scene, piece), 1) << piece;
    // The area covers its two cells: one wide, two high, between them.
    EXPECT_NE(
        scene.find("\"name\": \"Tamsin Talk\", \"transform\": {\"localPosition\": {\"x\": -0.5, \"y\": 0, "
                   "\"z\": 0}}"),
        std::string::npos)
        << scene;
    // The area's size is in cells as they are, unlike a wall's scale, which is doubled.
    EXPECT_NE(scene.find("\"size\": {\"x\": 1, \"y\": 2}"), std::string::npos);
    // Wick answers with the player's own speaker and bubble.
    EXPECT_NE(scene.find("{\"Name\": \"Wick\", \"Actor\": {\"ref\": \"player\"}}"), std::string::npos);
}

// The source name decides the look here, so the label given to ParseLevelPlan matters even though
// no such file is read.
TEST(LevelScenes, TheLookComesFromTheLevelsGroupOrItsLookLineAndTheFloorIsLaidUnstretched) {
    struct Case {
        std::string source;
        std::string lines;
        std::string look;
    };
    // Levels 5 and 6 stand on either side of one change of group, and 15 and 16 of another. The
    // last case shows that a look line wins over the name.
    const Case cases[] = {
        {"plans/Level02.level", "", "kitchen"},
        {"plans/Level05.level", "", "kitchen"},
        {"plans/Level06.level", "", "parquet"},
        {"plans/Level15.level", "", "chequer"},
        {"plans/Level16.level", "", "marble"},
        {"plans/Extra03.level", "", "boards"},
        {"plans/Level03.level", "look marble\n", "marble"},
    };
    for (const Case& c : cases) {
        // The extra lines go in front of "map", where the plan's settings stand.
        const std::string scene = levelgen::WriteScene(levelgen::ParseLevelPlan(c.lines + kRoom, c.source));
        const std::string folder = "art/level/" + c.look + "/";
        // The left side counts every level picture, the right side those of the expected look plus
        // the rugs, which belong to no look. A picture from any other look makes the left side
        // larger.
        EXPECT_EQ(Count(scene, "\"art/level/"), Count(scene, folder) + Count(scene, "art/level/rug"))
            << c.source << ": every floor, wall and prop of one look";
        // One wall picture for each of the five rectangles that the room's wall cells merge into.
        EXPECT_EQ(Count(scene, folder + "wall.sprite"), 5) << c.source;
    }
    // 8 x 5 cells: a whole 4 x 4 picture twice, then the bottom row's two 4 x 1 corners, from the
    // map's top-left corner, each reaching a twentieth of a unit over its neighbours.
    const std::string scene = levelgen::WriteScene(levelgen::ParseLevelPlan(kRoom, "plans/Level02.level"));
    EXPECT_EQ(Count(scene, "art/level/kitchen/floor.sprite"), 2);
    EXPECT_EQ(Count(scene, "art/level/kitchen/floor_4x1.sprite"), 2);
    // The first picture spans x from -4 to 0 and y from 2.5 down to -1.5, so its middle is at -2,
    // 0.5. A scale of 1.025 makes its 4 units 4.1, which is 0.05 more on each side.
    EXPECT_NE(scene.find("\"name\": \"Floor 1\", \"transform\": {\"localPosition\": {\"x\": -2, \"y\": 0.5, "
                         "\"z\": 1}, \"localScale\": {\"x\": 1.025, \"y\": 1.025, \"z\": 1}}"),
              std::string::npos)
        << scene;
    // The last piece covers x from 0 to 4 and y from -1.5 to -2.5. Its height is a single unit, so
    // the same 0.05 on each side needs a scale of 1.1 there.
    EXPECT_NE(scene.find("\"name\": \"Floor 4\", \"transform\": {\"localPosition\": {\"x\": 2, \"y\": -2, "
                         "\"z\": 1}, \"localScale\": {\"x\": 1.025, \"y\": 1.1, \"z\": 1}}"),
              std::string::npos);
}

// Where the props lie is not fixed by this test, only the rules they keep, so the writer may place
// them differently as long as those hold. The map is 14 x 7 cells, with the start at column 6, row
// 3 and the stain at column 12, row 5.
TEST(LevelScenes, PropsLieAlongTheWallsAsSpritesAloneAndKeepClearOfStainsAndTheStart) {
    const std::string plan = "map\n"
                             "##############\n"
                             "#............#\n"
                             "#............#\n"
                             "#.....P..E...#\n"
                             "#............#\n"
                             "#...........l#\n"
                             "##############\n"
                             "end\n";
    const levelgen::LevelPlan parsed = levelgen::ParseLevelPlan(plan, "plans/Level07.level");
    std::istringstream scene(levelgen::WriteScene(parsed));
    int props = 0;
    // The loop and the reads in its body share one stream, so after a prop the search goes on
    // below the lines already taken.
    for (std::string line; std::getline(scene, line);) {
        if (line.find("\"name\": \"Decor ") == std::string::npos) continue;
        ++props;
        // The prop's own line holds its place; the next its only component, a floor sprite.
        float x = 0, y = 0;
        // The first "x" on the line belongs to the prop's position. A failed read ends the test,
        // since the cell worked out from it would mean nothing.
        ASSERT_EQ(std::sscanf(line.substr(line.find("{\"x\": ")).c_str(), "{\"x\": %f, \"y\": %f", &x, &y),
                  2);
        // This turns a position back into a map cell. The middle of column 1, row 1 lies at -5.5,
        // 2; adding 7 gives 1.5 and 3.5 - 2 gives 1.5, and both are cut to 1. Rows count downwards
        // while y grows upwards, hence the subtraction.
        const int column = static_cast<int>(x + parsed.Width() / 2.0f),
                  row = static_cast<int>(parsed.Height() / 2.0f - y);
        // One wall among the four direct neighbours is enough; a wall that touches only at a
        // corner does not count.
        EXPECT_TRUE(parsed.At(column - 1, row) == '#' || parsed.At(column + 1, row) == '#' ||
                    parsed.At(column, row - 1) == '#' || parsed.At(column, row + 1) == '#')
            << line;
        // The cells kept clear reach two columns and two rows from the stain, up to the walls.
        EXPECT_FALSE(column >= 10 && row >= 3) << "beside the stain: " << line;
        // The start keeps a block of 3 x 3 cells free around it.
        EXPECT_FALSE(std::abs(column - 6) <= 1 && std::abs(row - 3) <= 1) << "beside the start: " << line;
        // The order of these reads follows the scene's layout: one line is passed over, the next
        // holds the component, and the one after it must not open another. Level07 takes the
        // parquet look from its name.
        std::string components, next;
        std::getline(scene, next);
        std::getline(scene, components);
        std::getline(scene, next);
        EXPECT_NE(components.find("art/level/parquet/"), std::string::npos) << components;
        EXPECT_EQ(next.find("{\"type\""), std::string::npos) << "a sprite alone: " << next;
    }
    // Without a lower bound, a scene with no props would pass every check in the loop.
    EXPECT_GE(props, 2);
}

// The numbers on the 'unlock' and 'rosette' lines must come out as LevelIndex and VariantIndex.
// Each pickup is matched in two parts, so that what stands between its Kind and its index stays
// open.
TEST(LevelScenes, TheFindsLinesPlaceTheKeyAndTheRosetteAndHearingGivesTheHintBubbles) {
    const std::string plan = "unlock 24\nrosette 3\nhearing\n"
                             "map\n"
                             "########\n"
                             "#P.uk.E#\n"
                             "########\n"
                             "end\n";
    const std::string scene = levelgen::WriteScene(levelgen::ParseLevelPlan(plan, "plans/Finds.level"));
    for (const char* piece :
         {"\"type\": \"LevelUnlockPickup\", \"fields\": {\"Kind\": 1, ", "\"LevelIndex\": 24}",
          "\"type\": \"VariantPickup\", \"fields\": {\"Kind\": 1, ", "\"VariantIndex\": 3}",
          "level/key.sprite", "level/rosette.sprite", "\"HintSpawner\"", "prefabs/HintBubble.json"})
        EXPECT_EQ(Count(scene, piece), 1) << piece;
    // The same writer leaves the spawner out when the plan has no 'hearing' line.
    EXPECT_EQ(Count(levelgen::WriteScene(levelgen::ParseLevelPlan(kRoom, "plans/Room.level")), "HintSpawner"),
              0);
}

// By night the shade, the lamps' light and the guards' lanterns come on and a guard posted only by day
// leaves; by day the windows' light comes on and a guard posted only by night leaves. Every guard
// carries the variant, with or without listeners.
TEST(LevelScenes, NightfallWritesWhatEachTimeOfDaySwitchesOn) {
    // Guards are numbered from 1 in the order of their lines, so Warden, Owl and Lark become
    // guard_1, guard_2 and guard_3, each with the lantern of the same number.
    const std::string plan = "nightfall\n"
                             "map\n"
                             "##########\n"
                             "#P.n.d.0.#\n"
                             "#..1...2E#\n"
                             "##########\n"
                             "end\n"
                             "guard Warden 0\n"
                             "guard Owl 1\n"
                             "guard Lark 2\n"
                             "night Owl\n"
                             "day Lark\n";
    const std::string scene = levelgen::WriteScene(levelgen::ParseLevelPlan(plan, "plans/Night.level"));
    // Builds the text of one listener exactly as the scene holds it, so the expected variants
    // below can be put together from ids.
    auto on = [](const std::string& id, bool active) {
        return "{\"target\": {\"ref\": \"" + id +
               "\"}, \"method\": \"SetActive\", \"argument\": " + (active ? "true" : "false") + "}";
    };
    // The level's own variant only switches things on: the daylight by day, the shade and then the
    // lamp's light by night.
    const std::string level = "{\"type\": \"DayNightVariant\", \"fields\": {\"OnDay\": [" +
                              on("daylight_1", true) + "], \"OnNight\": [" + on("night_shade", true) + ", " +
                              on("lamp_light_1", true) + "]}}";
    EXPECT_NE(scene.find(level), std::string::npos) << scene;
    // A guard on duty at both times has no listener for the day, and the empty OnDay list is left
    // out altogether.
    const std::string warden =
        "{\"type\": \"DayNightVariant\", \"fields\": {\"OnNight\": [" + on("lantern_1", true) + "]}}";
    // Owl is posted only by night, so the day's list switches the guard itself off.
    const std::string owl = "{\"type\": \"DayNightVariant\", \"fields\": {\"OnDay\": [" +
                            on("guard_2", false) + "], \"OnNight\": [" + on("lantern_2", true) + "]}}";
    // Lark is posted only by day, so the night's list ends by switching the guard off, after the
    // lantern's listener.
    const std::string lark = "{\"type\": \"DayNightVariant\", \"fields\": {\"OnNight\": [" +
                             on("lantern_3", true) + ", " + on("guard_3", false) + "]}}";
    for (const std::string& variant : {warden, owl, lark})
        EXPECT_NE(scene.find(variant), std::string::npos) << variant;
    // Everything the variants switch on starts inactive, while the guards start active, even those
    // posted for one time of day: 1 + 1 + 1 + 3 = 6.
    EXPECT_EQ(Count(scene, "\"active\": false"), 6)
        << "the shade, the lamp's light, the daylight, three lanterns";
    // Without nightfall a guard's variant has nothing to switch.
    const std::string day = levelgen::WriteScene(
        levelgen::ParseLevelPlan("map\n#######\n#P.0.E#\n#######\nend\nguard Warden 0\n", "plans/Day.level"));
    // The brace right after the type shows that the component has no fields at all.
    EXPECT_EQ(Count(day, "{\"type\": \"DayNightVariant\"}"), 1);
    EXPECT_EQ(Count(day, "\"active\""), 0);
}

// The pruner, a table that may go, and the crate with a place (and its spill) at its own cell and
// at each v; the places come before the tracker, which counts the stains they keep.
TEST(LevelScenes, TheMovableCrateGetsAPlaceAndASpillAtEachOfItsCells) {
    // The crate's own 'V' and the two 'v' cells make three places, which is where the counts and
    // the ids up to 3 come from.
    const std::string scene = levelgen::WriteScene(levelgen::ParseLevelPlan(
        "map\n##########\n#P.V.f.v.#\n#..v...b.#\n#.......E#\n##########\nend\n", "plans/Crate.level"));
    EXPECT_EQ(Count(scene, "\"LevelVariantPruner\""), 1);
    EXPECT_EQ(Count(scene, "\"StainVariantHandler\""), 3);
    // The table's variant draws on a chance of one half; the crate's, checked next, lists its
    // three places as slots instead.
    EXPECT_NE(
        scene.find("{\"type\": \"LevelVariant\", \"fields\": {\"RandomRemoval\": true, \"Chance\": 0.5}}"),
        std::string::npos);
    EXPECT_NE(scene.find("{\"type\": \"LevelVariant\", \"fields\": {\"Order\": 1, \"Slots\": [{\"ref\": "
                         "\"crate_place_1\"}, {\"ref\": \"crate_place_2\"}, {\"ref\": \"crate_place_3\"}]}}"),
              std::string::npos)
        << scene;
    EXPECT_NE(scene.find("\"StainForType3\": {\"ref\": \"crate_spill_3\"}"), std::string::npos);
    // The positions in the text stand for the order of the objects in the scene.
    EXPECT_LT(scene.find("\"Crate Place 3\""), scene.find("\"Level Progress\""));
    EXPECT_NE(scene.find("\"name\": \"Moving Crate\", \"tag\": \"Delivery\""), std::string::npos);
}

// Each message is compared whole, so a change of wording in the parser has to be made here too.
TEST(LevelScenes, APlanWithAFaultIsRefusedWithItsLineAndWhatIsWrong) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Only the three rows, without "map" and "end", so that each case can leave one of them out or
    // put lines around them.
    const std::string closedRoom = "########\n#P....E#\n########\n";
    const Case cases[] = {
        {"title x\n", "plans/Bad.level:1: no map"},
        {"map\n" + closedRoom, "plans/Bad.level:1: the map has no 'end'"},
        {"map\n########\n#P..x.E#\n########\nend\n", "plans/Bad.level:3: unknown map letter 'x'"},
        {"map\n########\n#P...E#\n########\nend\n", "plans/Bad.level:3: the map's rows differ in width"},
        {"map\n########\n#P....E.\n########\nend\n", "plans/Bad.level:3: the map's edge is wall"},
        {"map\n########\n#.....E#\n########\nend\n", "plans/Bad.level:1: the map needs one player start 'P'"},
        {"map\n########\n#P.EE..#\n########\nend\n", "plans/Bad.level:1: the map needs one exit 'E'"},
        {"map\n" + closedRoom + "end\nguard Warden 1 2\n",
         "plans/Bad.level:6: waypoint 1 is not once on the map"},
        {"map\n" + closedRoom + "end\nguard Warden\n",
         "plans/Bad.level:6: a guard needs a name and waypoints"},
        {"threshold most\nmap\n" + closedRoom + "end\n",
         "plans/Bad.level:1: the threshold is not a number: most"},
        {"threshold 1.5\n", "plans/Bad.level:1: the threshold is a share above 0 and at most 1"},
        {"colour red\n", "plans/Bad.level:1: unknown line 'colour'"},
        {"look velvet\n",
         "plans/Bad.level:1: unknown look 'velvet' (kitchen, parquet, chequer, marble, boards)"},
        {"talk Tamsin\n", "plans/Bad.level:1: a talk needs a speaker and a dialogue file"},
        {"talk Tamsin a.dialogue\nmap\n" + closedRoom + "end\n",
         "plans/Bad.level:1: a talk needs one speaker 'T' and its area 't' on the map"},
        {"map\n########\n#P.tT.E#\n########\nend\n",
         "plans/Bad.level:1: a speaker or talk area on the map without a talk line"},
        {"unlock 19\n", "plans/Bad.level:1: an unlock opens an extra, entry 20 to 29"},
        {"unlock 2x\n", "plans/Bad.level:1: 'unlock' needs a whole number: 2x"},
        {"rosette 0\n", "plans/Bad.level:1: a rosette gives look flag 1 to 10"},
        {"hearing loud\n", "plans/Bad.level:1: 'hearing' takes nothing after it: loud"},
        {"unlock 20\nmap\n" + closedRoom + "end\n",
         "plans/Bad.level:2: the map needs one key 'u' (with its 'unlock' line)"},
        {"map\n########\n#P.kk.E#\n########\nend\n",
         "plans/Bad.level:1: the map needs no rosette 'k' (with its 'rosette' line)"},
        {"map\n########\n#P.n..E#\n########\nend\n",
         "plans/Bad.level:1: lamps 'n' and daylight 'd' on the map need a 'nightfall' line"},
        {"nightfall now\n", "plans/Bad.level:1: 'nightfall' takes nothing after it"},
        {"nightfall\nmap\n########\n#P.0..E#\n########\nend\nguard Warden 0\nnight Porter\n",
         "plans/Bad.level:8: no guard is named Porter"},
        {"map\n########\n#P.0..E#\n########\nend\nguard Warden 0\nnight Warden\n",
         "plans/Bad.level:7: a guard posted by day or night needs 'nightfall'"},
        {"nightfall\nmap\n########\n#P.0..E#\n########\nend\nguard Warden 0\nnight Warden\nday Warden\n",
         "plans/Bad.level:8: Warden is posted only by day or only by night, once"},
        {"map\n########\n#PV.V.E#\n########\nend\n",
         "plans/Bad.level:1: the map has at most one movable crate 'V'"},
        {"map\n########\n#P.v..E#\n########\nend\n",
         "plans/Bad.level:1: a crate's place 'v' on the map without its crate 'V'"},
    };
    for (const Case& c : cases) {
        try {
            levelgen::ParseLevelPlan(c.text, "plans/Bad.level");
            // Reached only if the parser did not throw. The failure is recorded and the loop goes
            // on to the remaining cases.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& error) {
            // Only a std::runtime_error is caught; an exception of another kind leaves the loop
            // and fails the test.
            EXPECT_EQ(std::string(error.what()), c.error) << c.text;
        }
    }
}

} // namespace
} // namespace gloamwick::testing

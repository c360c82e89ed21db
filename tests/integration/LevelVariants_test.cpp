// Levels that differ by day and by night, and from one start to the next. By the device's hour (the
// story follows it, as the runner's --hour fixes it) a night level shows its shade, its lamps' light
// and the guards' lanterns, or its windows' daylight, and posts its guards by the time of day; the
// scripted driver finishes it either way and the completion counts for that time of day. A level with
// variants passes the content check however its pieces fall (every place of the crate reachable, the spill
// kept only under the crate and counted, a table there or not), and the driver finishes it whichever
// way they fell.
#include "tests/integration/LevelRun.h"

#include "engine/content/DeviceClock.h"
#include "game/gameplay/cleaning/Stain.h"
#include "game/gameplay/level/LevelProgressTracker.h"
#include "game/guards/GuardController.h"
#include "tests/support/StainSweep.h"

#include <map>
#include <set>

namespace gloamwick::testing {
namespace {

constexpr int kExtra02 = 22;
constexpr int kExtra09 = 29;

class LevelVariants : public LevelRun {
  protected:
    LevelVariants() { Start(); }

    static std::vector<engine::GameObject*> Roots() {
        return engine::SceneManager::GetActiveScene().GetRootGameObjects();
    }
    static engine::GameObject* Root(const std::string& name) {
        for (engine::GameObject* root : Roots())
            if (root->name() == name) return root;
        return nullptr;
    }
    static std::vector<engine::GameObject*> RootsNamed(const std::string& prefix) {
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* root : Roots())
            if (root->name().rfind(prefix, 0) == 0) found.push_back(root);
        return found;
    }
};

// Each night level by day and by night: its shade and lamps' light only by night, its daylight only
// by day, every guard's lantern by night, and its guards posted by the time of day; the driver finishes
// it either way and the completion counts for that time.
TEST_F(LevelVariants, ANightLevelShowsWhatItsTimeOfDaySwitchesOnAndIsFinishedByDayAndByNight) {
    struct Case {
        int scene;
        std::size_t dayGuards, nightGuards;
    };
    int days = 0, nights = 0;
    for (const Case& c : {Case{12, 1, 1}, Case{15, 1, 2}, Case{18, 3, 2}, Case{20, 3, 3}, Case{24, 1, 2},
                          Case{kExtra09, 0, 1}, Case{30, 1, 2}})
        for (const int hour : {10, 22}) {
            const bool night = hour == 22;
            const std::string when = "scene " + std::to_string(c.scene) + (night ? " by night" : " by day");
            engine::DeviceClock::SetHourOverride(hour);
            Start();
            Load(c.scene);
            ASSERT_NE(Root("Night Shade"), nullptr) << when;
            EXPECT_EQ(Root("Night Shade")->activeSelf(), night) << when;
            std::size_t lamps = 0;
            for (engine::GameObject* lamp : RootsNamed("Lamp ")) {
                ASSERT_NE(lamp->transform()->Find("Lamp Light"), nullptr) << when;
                EXPECT_EQ(lamp->transform()->Find("Lamp Light")->gameObject()->activeSelf(), night) << when;
                ++lamps;
            }
            EXPECT_GT(lamps, 0u) << when;
            for (engine::GameObject* daylight : RootsNamed("Daylight "))
                EXPECT_EQ(daylight->activeSelf(), !night) << when;
            std::size_t posted = 0;
            for (engine::GameObject* root : Roots()) {
                if (root->GetComponent<GuardController>() == nullptr) continue;
                ASSERT_NE(root->transform()->Find("Lantern"), nullptr) << when << ": " << root->name();
                EXPECT_EQ(root->transform()->Find("Lantern")->gameObject()->activeSelf(), night) << when;
                if (root->activeSelf()) ++posted;
            }
            EXPECT_EQ(posted, night ? c.nightGuards : c.dayGuards) << when;
            EXPECT_EQ(engine::Object::FindObjectsOfType<GuardController>().size(), posted) << when;
            // The level as the camera button's overview frames it, by day and by night.
            CaptureOverview(engine::SceneManager::GetActiveScene().name() +
                            (night ? "-night.png" : "-day.png"));

            LevelDriver driver = Driver();
            ASSERT_TRUE(driver.Finish()) << when << ": " << driver.Failure();
            EXPECT_EQ(RunLog::Get().hits, 0) << when;
            (night ? nights : days) += 1;
            const ProgressRecord& progress = *GameManager::LevelManager()->Progress;
            EXPECT_TRUE(progress.Levels.at(c.scene - 1).Completed) << when;
            EXPECT_EQ(progress.DayCompletions, days) << when;
            EXPECT_EQ(progress.NightCompletions, nights) << when;
        }
}

// Each variant level loaded with a run of seeds: whatever the pruning chose, the content check holds,
// and between them the seeds show every place of the crate taken and every table both there and gone.
TEST_F(LevelVariants, EveryWayALevelsPiecesFallPassesTheContentCheck) {
    struct Case {
        int scene;
        std::size_t places, tables;
    };
    for (const Case& c : {Case{11, 3, 0}, Case{19, 0, 2}, Case{kExtra02, 3, 2}, Case{30, 0, 1}}) {
        std::set<std::string> placesTaken, tablesKept, tablesGone;
        for (unsigned seed = 1; seed <= 12; ++seed) {
            const std::string what = "scene " + std::to_string(c.scene) + ", seed " + std::to_string(seed);
            engine::Random::InitState(seed);
            Load(c.scene);
            Step(2);
            LevelDriver driver = Driver();
            const WalkGrid& grid = driver.Grid();
            const std::vector<bool> walkable = grid.ReachableFrom(grid.Nearest(driver.Position()));
            auto reachable = [&](engine::Vector3 point) {
                const int node = grid.Nearest({point.x, point.y});
                return node >= 0 && walkable[node];
            };
            for (std::size_t table = 1; table <= c.tables; ++table) {
                const std::string name = "Table " + std::to_string(table);
                (Root(name) != nullptr ? tablesKept : tablesGone).insert(name);
            }
            const std::vector<engine::GameObject*> places = RootsNamed("Crate Place ");
            ASSERT_EQ(places.size(), c.places) << what;
            if (c.places > 0) {
                engine::GameObject* crate = Root("Moving Crate");
                ASSERT_NE(crate, nullptr) << what;
                const engine::Vector3 at = crate->transform()->position();
                for (const engine::GameObject* place : places) {
                    EXPECT_TRUE(reachable(place->transform()->position())) << what << ": " << place->name();
                    if ((place->transform()->position() - at).magnitude() < 0.01f)
                        placesTaken.insert(place->name());
                }
                // One spill is left, under the crate.
                const std::vector<engine::GameObject*> spills = RootsNamed("Crate Spill ");
                ASSERT_EQ(spills.size(), 1u) << what;
                EXPECT_LT((spills.front()->transform()->position() - at).magnitude(), 0.6f) << what;
            }
            int pixels = 0;
            for (const Stain* stain : Stain::Active()) {
                pixels += stain->DirtyPixelCount;
                for (const SweepRow& row : SweepRowsOf(*stain))
                    for (float x = row.start.x; x <= row.endX; x += 0.5f)
                        EXPECT_TRUE(reachable({x, row.start.y, 0}))
                            << what << ": " << stain->gameObject()->name();
            }
            EXPECT_EQ(driver.Tracker().TotalPixels, pixels) << what << ": the tracker counts the stains kept";
            const engine::GameObject* exit = Root("Exit");
            ASSERT_NE(exit, nullptr);
            EXPECT_TRUE(reachable(exit->transform()->position())) << what;
            for (CarriableObject* carriable : engine::Object::FindObjectsOfType<CarriableObject>())
                EXPECT_TRUE(reachable(carriable->transform()->position()))
                    << what << ": " << carriable->name();
        }
        EXPECT_EQ(placesTaken.size(), c.places)
            << "scene " << c.scene << ": every place of the crate is used";
        EXPECT_EQ(tablesKept.size(), c.tables) << "scene " << c.scene << ": each table is sometimes there";
        EXPECT_EQ(tablesGone.size(), c.tables) << "scene " << c.scene << ": and sometimes gone";
    }
}

// The attic and the master's rooms arranged two ways each (the crate at another place, the tables
// there or gone): the driver finishes the level whichever way its pieces fell.
TEST_F(LevelVariants, TheScriptedRunFinishesWhateverThePruningChose) {
    for (const int scene : {kExtra02, 19}) {
        std::set<std::string> done;
        for (unsigned seed = 1; seed <= 12 && done.size() < 2; ++seed) {
            Start();
            engine::Random::InitState(seed);
            Load(scene);
            std::string arrangement;
            for (const engine::GameObject* piece : RootsNamed("Table "))
                arrangement += piece->name() + " ";
            if (const engine::GameObject* crate = Root("Moving Crate")) {
                const engine::Vector3 c = crate->transform()->position();
                arrangement += "crate at " + std::to_string(c.x) + ", " + std::to_string(c.y);
            }
            if (!done.insert(arrangement).second) continue;
            LevelDriver driver = Driver();
            ASSERT_TRUE(driver.Finish())
                << "scene " << scene << ", " << arrangement << ": " << driver.Failure();
            EXPECT_EQ(RunLog::Get().hits, 0) << "scene " << scene << ", " << arrangement;
            EXPECT_TRUE(GameManager::LevelManager()->Progress->Levels.at(scene - 1).Completed);
        }
        EXPECT_EQ(done.size(), 2u) << "scene " << scene;
    }
}

// The guard-tuning modes cut a guard's own SetActive reaction: by day (mode 11) the night's astronomer
// stays at his post, by night (mode 12) his lantern stays dark.
TEST_F(LevelVariants, TheGuardTuningModesCutTheGuardsOwnReactionToTheTimeOfDay) {
    for (const int mode : {11, 12}) {
        GameManager::Instance()->SetMode(mode);
        Load(kExtra09);
        engine::GameObject* astronomer = Root("Astronomer");
        ASSERT_NE(astronomer, nullptr);
        EXPECT_TRUE(astronomer->activeSelf()) << "mode " << mode;
        EXPECT_FALSE(astronomer->transform()->Find("Lantern")->gameObject()->activeSelf()) << "mode " << mode;
        EXPECT_EQ(Root("Night Shade")->activeSelf(), mode == 12) << "the level's own variant is not cut";
    }
}

} // namespace
} // namespace gloamwick::testing

// The story levels and the extras from the real content: each gameplay scene passes the content check
// (it loads without a content error; its exit and every stain's sweep lie on the player's walkable
// grid, reachable from the start; guards' waypoints stand on walkable nodes; every asset it names is
// there and every dialogue key it names is in the table), and each is finished by a scripted run in
// story mode through the game's own input, with its guards on their rounds; the completion is saved and
// the next level unlocked, as a restart reads back.
#include "tests/integration/LevelRun.h"

#include "engine/rendering/sdl/Screenshots.h"
#include "game/core/SceneLoader.h"
#include "game/localisation/DialogueTextTable.h"
#include "kits/behaviour/DialogueTree.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace gloamwick::testing {
namespace {

fs::path ArtefactDir() {
    const char* dir = std::getenv("GLOAMWICK_ARTEFACTS");
    const fs::path path = dir != nullptr ? fs::path(dir) : fs::temp_directory_path() / "gloamwick-artefacts";
    fs::create_directories(path);
    return path;
}

std::string SceneFile(int buildIndex) {
    char name[32];
    if (buildIndex <= 20)
        std::snprintf(name, sizeof name, "scenes/Level%02d.json", buildIndex);
    else
        std::snprintf(name, sizeof name, "scenes/Extra%02d.json", buildIndex - 20);
    return name;
}

std::string ReadContent(const std::string& path) {
    std::ifstream in(fs::path(GLOAMWICK_SOURCE_DIR) / "content" / path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The gameplay scenes made so far, by build index: level N is scene N, extra N scene 20 + N.
const std::vector<int> kLevels = {1, 2, 3, 4, 5, 6, 7, 8, 9};

class Levels : public LevelRun, public ::testing::WithParamInterface<int> {
  protected:
    Levels() { Start(); }

    void Load(int buildIndex) {
        engine::SceneManager::LoadSceneImmediate(buildIndex);
        Step(5);
        ASSERT_EQ(ActiveScene(), buildIndex);
    }
    LevelDriver Driver() {
        return LevelDriver(*input_, [this](int frames) { Step(frames); });
    }
    void ExpectNoExceptions() {
        for (const engine::LogLine& line : log_.lines())
            EXPECT_NE(line.type, engine::LogType::Exception) << line.text;
    }
};

std::string LevelName(const ::testing::TestParamInfo<int>& info) {
    return fs::path(SceneFile(info.param)).stem().string();
}

TEST_P(Levels, TheSceneLoadsAndPassesTheContentCheck) {
    const int level = GetParam();
    const std::string file = SceneFile(level);
    const std::string text = ReadContent(file);
    // Every asset the scene names is in the content folder; every conversation it names loads and
    // names only keys of the dialogue table.
    static const std::regex asset(R"re("asset"\s*:\s*"([^"]+)")re");
    for (std::sregex_iterator it(text.begin(), text.end(), asset), end; it != end; ++it) {
        const std::string path = (*it)[1].str();
        EXPECT_TRUE(fs::exists(fs::path(GLOAMWICK_SOURCE_DIR) / "content" / path))
            << file << " names " << path;
        if (fs::path(path).extension() == ".dialogue") {
            static const std::regex key(R"(\[([^\[\]]*)\])");
            const std::string graph = ReadContent(path);
            for (std::sregex_iterator k(graph.begin(), graph.end(), key), kend; k != kend; ++k)
                EXPECT_TRUE(DialogueTextTable::Instance().ParseKey((*k)[1].str()).has_value())
                    << path << " names [" << (*k)[1].str() << "]";
        }
    }

    Load(level);
    Step(2); // the grid is scanned
    LevelDriver driver = Driver();
    const WalkGrid& grid = driver.Grid();
    const int start = grid.Nearest(driver.Position());
    ASSERT_GE(start, 0) << "the player starts off the walkable grid";
    const std::vector<bool> walkable = grid.ReachableFrom(start);
    auto reachable = [&](engine::Vector2 point) {
        const int node = grid.Nearest(point);
        return node >= 0 && walkable[node];
    };
    engine::GameObject* exit = nullptr;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (root->name() == "Exit") exit = root;
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(exit->activeSelf()) << "the exit shows once the goal is reached";
    const engine::Vector3 e = exit->transform()->position();
    EXPECT_TRUE(reachable({e.x, e.y})) << "the exit";
    ASSERT_FALSE(Stain::Active().empty());
    for (const Stain* stain : Stain::Active()) {
        const engine::Vector3 c = stain->transform()->position();
        const float half = static_cast<float>(stain->Size) / stain->PixelsPerUnit / 2.0f;
        EXPECT_GT(stain->DirtyPixelCount, 0) << stain->gameObject()->name();
        // The rows a player sweeps it on: from a unit before its left edge to its right edge.
        std::string off;
        for (float row = -half + 0.3f; row < half; row += 0.5f)
            for (float x = c.x - half - 1.0f; x <= c.x + half; x += 0.5f)
                if (off.empty() && !reachable({x, c.y + row}))
                    off = std::to_string(x) + ", " + std::to_string(c.y + row);
        EXPECT_EQ(off, "") << stain->gameObject()->name() << "'s sweep leaves the walkable grid";
    }
    for (CarriableObject* crate : engine::Object::FindObjectsOfType<CarriableObject>()) {
        const engine::Vector3 c = crate->transform()->position();
        EXPECT_TRUE(reachable({c.x, c.y})) << crate->gameObject()->name();
    }
    if (pathfinding::AstarPath* astar = pathfinding::AstarPath::active()) {
        const pathfinding::GridGraph& graph = astar->graphs.front();
        for (GuardController* guard : engine::Object::FindObjectsOfType<GuardController>()) {
            const engine::Vector3 g = guard->transform()->position();
            const pathfinding::GraphNode node = graph.GetNearest(g, pathfinding::NNConstraint::None());
            EXPECT_TRUE(node && node.Walkable()) << guard->gameObject()->name() << "'s post";
        }
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            if (root->name().rfind("Waypoint ", 0) != 0) continue;
            const pathfinding::GraphNode node =
                graph.GetNearest(root->transform()->position(), pathfinding::NNConstraint::None());
            EXPECT_TRUE(node && node.Walkable()) << root->name();
        }
    }
    ExpectNoExceptions();
}

TEST_P(Levels, AScriptedRunFinishesTheLevelSavesItAndOpensTheNext) {
    const int level = GetParam();
    const std::string name = fs::path(SceneFile(level)).stem().string();
    Load(level);
    engine::Screenshots::Capture((ArtefactDir() / (name + "-start.png")).string());
    LevelDriver driver = Driver();
    ASSERT_TRUE(driver.Finish()) << driver.Failure();
    EXPECT_EQ(RunLog::Get().completed, 1);
    EXPECT_EQ(RunLog::Get().hits, 0) << "no guard caught the player";
    EXPECT_EQ(RunLog::Get().chaseFrames, 0) << "no guard chased him";
    const LevelManager& levels = *GameManager::LevelManager();
    EXPECT_TRUE(levels.Progress->Levels.at(level - 1).Completed);
    Step(70);
    engine::Screenshots::Capture((ArtefactDir() / (name + "-end.png")).string());
    ExpectNoExceptions();

    Start();
    const LevelManager& restarted = *GameManager::LevelManager();
    EXPECT_TRUE(restarted.Progress->Levels.at(level - 1).Completed) << "saved";
    if (level < 20) {
        EXPECT_TRUE(restarted.Progress->IsLevelUnlocked(level)) << "the next level is open";
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, Levels, ::testing::ValuesIn(kLevels), LevelName);

} // namespace
} // namespace gloamwick::testing

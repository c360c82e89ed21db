// The story levels and the extras from the real content: each gameplay scene passes the content check
// (it loads without a content error; its exit and every stain's sweep lie on the player's walkable
// grid, reachable from the start; guards' waypoints stand on walkable nodes; every asset it names is
// there and every dialogue key it names is in the table), and each is finished by a scripted run in
// story mode through the game's own input, with its guards on their rounds; the completion is saved and
// the next level unlocked, as a restart reads back.
#include "tests/integration/LevelRun.h"

#include "tests/integration/DialogueEventLog.h"

#include "engine/rendering/Screen.h"
#include "engine/rendering/sdl/Screenshots.h"
#include "engine/ui/Text.h"
#include "game/core/SceneLoader.h"
#include "game/gameplay/level/PendingLevelPresenter.h"
#include "game/guards/GuardController.h"
#include "game/localisation/DialogueTextTable.h"
#include "game/localisation/Localization.h"
#include "game/presentation/LevelEndPanel.h"
#include "game/presentation/MenuPage.h"
#include "game/presentation/PendingNotices.h"
#include "game/presentation/SlidePanel.h"
#include "kits/behaviour/DialogueTree.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace gloamwick::testing {
namespace {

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

// The gameplay scenes, by build index: level N is scene N, extra N scene 20 + N.
std::vector<int> GameplayScenes() {
    std::vector<int> scenes;
    for (int index = 1; index <= 30; ++index)
        scenes.push_back(index);
    return scenes;
}

class Levels : public LevelRun, public ::testing::WithParamInterface<int> {
  protected:
    Levels() { Start(); }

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
            // The keys stand bracketed in the statements' texts.
            static const std::regex statement(R"re("text"\s*:\s*"((?:[^"\\]|\\.)*)")re");
            static const std::regex key(R"(\[([^\[\]]*)\])");
            const std::string graph = ReadContent(path);
            for (std::sregex_iterator t(graph.begin(), graph.end(), statement), tend; t != tend; ++t) {
                const std::string said = (*t)[1].str();
                for (std::sregex_iterator k(said.begin(), said.end(), key), kend; k != kend; ++k)
                    EXPECT_TRUE(DialogueTextTable::Instance().ParseKey((*k)[1].str()).has_value())
                        << path << " names [" << (*k)[1].str() << "]";
            }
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
        EXPECT_GT(stain->DirtyPixelCount, 0) << stain->gameObject()->name();
        // The rows a player sweeps it on, each from its start to its end.
        std::string off;
        for (const SweepRow& row : SweepRowsOf(*stain))
            for (float x = row.start.x; x <= row.endX; x += 0.5f)
                if (off.empty() && !reachable({x, row.start.y}))
                    off = std::to_string(x) + ", " + std::to_string(row.start.y);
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
    const std::string text = ReadContent(SceneFile(level));
    const DialogueEventLog talk;
    Load(level);
    // The whole level framed by the camera button's overview, on a small screen: the picture the
    // level's line in docs/levels.md shows.
    CaptureOverview(name + ".png");
    LevelDriver driver = Driver();
    ASSERT_TRUE(driver.Finish()) << driver.Failure();
    EXPECT_EQ(RunLog::Get().completed, 1);
    EXPECT_EQ(RunLog::Get().hits, 0) << "no guard caught the player";
    EXPECT_EQ(RunLog::Get().chaseFrames, 0) << "no guard chased him";
    if (text.find("\"DialogueTrigger\"") != std::string::npos) {
        EXPECT_EQ(RunLog::Get().conversations, 1) << "the level's conversation was listened to, once";
    }
    // Every story level after the first tells a piece of the story on the way: its conversation starts
    // and is heard to its end.
    if (level <= 20) {
        EXPECT_NE(text.find("\"DialogueTrigger\""), std::string::npos) << "a story level has a conversation";
        EXPECT_EQ(talk.started, 1) << "the conversation started, once";
        EXPECT_EQ(talk.finished, 1) << "and was heard to its end";
    }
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

class AfterLevels : public LevelRun {
  protected:
    static constexpr int kAfterLevels = 31;
    static constexpr int kInterstitial = 32;

    AfterLevels() { Start(); }

    void Press(engine::GamepadButton button) {
        input_->Hold(button);
        Step(2);
        input_->Release(button);
        Step(2);
    }

    // A gameplay scene, open with every one before it (and none after), loaded from the menus and
    // completed at once, its level end in.
    void CompleteAt(int scene) {
        for (int entry = 1; entry < scene; ++entry)
            GameManager::LevelManager()->Progress->UnlockLevel(entry);
        GameManager::SceneLoader()->LoadScene(scene, true, false, 0.0f, 0.1f);
        for (int f = 0; f < 300 && ActiveScene() != scene; ++f)
            Step();
        ASSERT_EQ(ActiveScene(), scene);
        Step(5);
        GameManager::LevelManager()->CompleteLevel();
        GameEvents::RaiseLevelCompleted();
        Step(70);
    }

    // Past the last level's end: the interstitial shows the finale's card, and its continue (the
    // pad's A) leads to the ending, the story's last scene.
    void OnThroughTheFinale() {
        for (int f = 0; f < 600 && ActiveScene() != kInterstitial; ++f)
            Step();
        ASSERT_EQ(ActiveScene(), kInterstitial);
        EXPECT_EQ(GameManager::SceneLoader()->PendingLevel, 21);
        Step(20);
        const auto* presenter = engine::Object::FindObjectOfType<PendingLevelPresenter>();
        ASSERT_TRUE(presenter != nullptr && presenter->Shown) << "the finale's card";
        EXPECT_TRUE(presenter->Shown->children().front()->activeSelf());
        Press(engine::GamepadButton::A);
        for (int f = 0; f < 600 && ActiveScene() != kAfterLevels; ++f)
            Step();
        ASSERT_EQ(ActiveScene(), kAfterLevels);
        Step(10);
        const engine::GameObject* title = engine::GameObject::Find("Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetComponent<engine::Text>()->text(), Localization::GetText(UiTextKey::EndingTitle));
    }
};

TEST_F(AfterLevels, TheSceneAfterTheLastLevelShowsTheEndingInThePlayersLanguage) {
    engine::SceneManager::LoadSceneImmediate(kAfterLevels);
    Step(10);
    ASSERT_EQ(ActiveScene(), kAfterLevels);
    const engine::GameObject* title = engine::GameObject::Find("Title");
    const engine::GameObject* line = engine::GameObject::Find("Line");
    ASSERT_TRUE(title != nullptr && line != nullptr);
    EXPECT_EQ(title->GetComponent<engine::Text>()->text(), Localization::GetText(UiTextKey::EndingTitle));
    EXPECT_EQ(line->GetComponent<engine::Text>()->text(), Localization::GetText(UiTextKey::EndingLine));
    EXPECT_FALSE(title->GetComponent<engine::Text>()->text().empty());
    engine::Screenshots::Capture((ArtefactDir() / "AfterLevels.png").string());
    for (const engine::LogLine& entry : log_.lines())
        EXPECT_NE(entry.type, engine::LogType::Exception) << entry.text;
}

// The last level's end leads through the finale's interstitial to the ending, and the ending's
// control (the pad's A) back to the menus, which go on to their front page with the extras entry
// current; the progress is saved on the way. A player who is not signed in goes on by confirming the
// notice; for one who is, the next button stays on the panel (the extra after level 20 need not be
// open) and leads the same way.
TEST_F(AfterLevels, TheLastLevelLeadsToTheEndingAndTheEndingBackToTheMenus) {
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "signed in" : "not signed in");
        signedIn_ = signedIn;
        Start();
        CompleteAt(20);
        if (signedIn) {
            LevelEndPanel& end = *engine::Object::FindObjectOfType<LevelEndPanel>();
            ASSERT_TRUE(end.NextButton->activeSelf());
            end.Next();
        } else {
            const std::vector<NoticePopup*> notices = engine::Object::FindObjectsOfType<NoticePopup>();
            ASSERT_EQ(notices.size(), 1u);
            notices.front()->Confirm();
        }
        OnThroughTheFinale();
        Press(engine::GamepadButton::A);
        for (int f = 0; f < 300 && ActiveScene() != kMenuScene; ++f)
            Step();
        ASSERT_EQ(ActiveScene(), kMenuScene);
        Step(40);
        const MenuPages& pages = *MenuPages::Instance();
        EXPECT_EQ(pages.Current.get(), pages.Page1.get());
        for (const engine::LogLine& entry : log_.lines())
            EXPECT_NE(entry.type, engine::LogType::Exception) << entry.text;
        Start();
        EXPECT_TRUE(GameManager::LevelManager()->Progress->Levels.at(19).Completed) << "saved";
    }
}

// The last-level panel slides in only when the last gameplay scene of the build is completed; after
// level 20 the extras still follow, and it stays hidden.
TEST_F(AfterLevels, TheLastLevelPanelSlidesInOnlyAfterTheLastGameplayScene) {
    for (const auto& [scene, shown] : {std::pair{20, false}, std::pair{30, true}}) {
        SCOPED_TRACE(scene);
        CompleteAt(scene);
        const auto* panel = engine::Object::FindObjectOfType<LastLevelPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Panel->activeSelf(), shown);
        EXPECT_EQ(panel->IsOut, !shown);
        Start();
    }
}

// The story in one run: from the menus into level 1, each level finished by the driver, the level end
// going on to the next level (through the interstitial, which hands on to the pending level), up to
// the last level, after which the finale's interstitial leads to the ending; the progress record then
// has every story level completed.
TEST_F(AfterLevels, TheWholeStoryIsPlayedFromTheFirstLevelToTheLastInOneRun) {
    GameManager::SceneLoader()->LoadScene(1, true, false, 0.0f, 0.1f);
    for (int level = 1; level <= 20; ++level) {
        // On to the level: the loading scene and the interstitial pass by.
        int waited = 0;
        for (; waited < 1200 && ActiveScene() != level; ++waited) {
            Step();
            // The interstitial shows the level ahead; the pad's A on its continue goes on.
            if (ActiveScene() == kInterstitial && waited % 60 == 59) Press(engine::GamepadButton::A);
        }
        ASSERT_EQ(ActiveScene(), level) << "after level " << level - 1;
        Step(5);
        RunLog::Get() = {};
        // One run of the story as a player has it: a level where a guard knocks him down reloads,
        // and he goes at it again (each level's own run above is finished without a catch).
        // As in each level's own run, the driver sets off after the overview's 101 frames, so the
        // guards are where that run met them.
        Step(101);
        bool finished = false;
        std::string failures;
        for (int attempt = 0; attempt < 3 && !finished; ++attempt) {
            RunLog::Get().hits = 0; // the knock-down of the attempt before
            LevelDriver driver(*input_, [this](int frames) { Step(frames); });
            finished = driver.Finish();
            if (finished) break;
            failures += " [" + driver.Failure() + "]";
            input_->Stick(0, 0);
            Step(300); // the knock-down and the reload
            ASSERT_EQ(ActiveScene(), level) << "level " << level << " after a catch";
            Step(5);
        }
        ASSERT_TRUE(finished) << "level " << level << ":" << failures;
        // The level end: its notice (not signed in) is confirmed, which in story mode goes on.
        std::vector<NoticePopup*> notices;
        for (int f = 0; f < 120 && notices.empty(); ++f) {
            Step();
            notices = engine::Object::FindObjectsOfType<NoticePopup>();
        }
        ASSERT_EQ(notices.size(), 1u) << "level " << level;
        notices.front()->Confirm();
    }
    OnThroughTheFinale();
    const ProgressRecord& progress = *GameManager::LevelManager()->Progress;
    for (int level = 1; level <= 20; ++level)
        EXPECT_TRUE(progress.Levels.at(level - 1).Completed) << "level " << level;
    for (const engine::LogLine& entry : log_.lines())
        EXPECT_NE(entry.type, engine::LogType::Exception) << entry.text;
}

INSTANTIATE_TEST_SUITE_P(Scenes, Levels, ::testing::ValuesIn(GameplayScenes()), LevelName);

} // namespace
} // namespace gloamwick::testing

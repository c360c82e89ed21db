// The persistent controller and the scene loader on a build list of 35 code-built scenes: start-up,
// the second copy, the level-failure road, pause, the story routing, the loading scene and retries.
#include "tests/support/TestWorld.h"

#include "engine/ProjectSettings.h"
#include "engine/Time.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/IAchievementReporter.h"
#include "game/core/SceneIndex.h"
#include "game/core/SceneLoader.h"
#include "game/core/SceneTimer.h"

#include <functional>
#include <map>

using namespace gloamwick;
using engine::SceneManager;

namespace {

// The subscribed handlers are plain functions, so what they note lives at namespace scope. The
// GameFlow constructor clears both variables for each test.
int sceneLoadedRaises = 0;
std::vector<bool> resets;
void CountSceneLoaded() {
    ++sceneLoadedRaises;
}
void NoteReset(bool restart) {
    resets.push_back(restart);
}

// Asks for the controller in its own Awake, before the controller's.
class EarlyAsker : public engine::MonoBehaviour {
  public:
    static constexpr int ExecutionOrder = -100;
    // Keeps its value from one test to the next, so a test that reads it clears it before booting.
    static inline GameManager* found = nullptr;
    void Awake() override { found = GameManager::Instance(); }
};

// Stands for the platform services.
class Achievements : public engine::MonoBehaviour, public IAchievementReporter {
  public:
    std::vector<int> reported;
    void ReportAchievement(int id, float) override { reported.push_back(id); }
    void ReportSteps(int, int, int, int) override {}
};

// Runs whenever scene 0 loads, so loading that scene again makes a second copy. It adds no
// SceneTimer, which the test of the service accessors relies on.
void BuildPersistentObject() {
    engine::GameObject* persistent = engine::GameObject::Create("Persistent");
    persistent->AddComponent<GameManager>();
    persistent->AddComponent<SceneLoader>();
    persistent->AddComponent<Achievements>();
}

class GameFlow : public gloamwick::testing::TestWorld {
  protected:
    // Index 0 is the first scene, 1 to 30 are the levels, and the four constants below name the
    // indices after them.
    static constexpr int kScenes = 35;
    static constexpr int kAfterLast = 31;
    static constexpr int kInterstitial = 32;
    static constexpr int kEnding = 33;
    static constexpr int kLoading = 34;

    // Scene 0 holds the persistent object (made by `first`), 1 to 33 are empty, 34 is the loading
    // scene.
    explicit GameFlow(std::function<void()> first = BuildPersistentObject) {
        // The list is emptied first because a scene's build index is its place in the order of
        // adding: "First" must become 0.
        engine::ProjectSettings::SetBuildScenes({});
        SceneManager::AddSceneToBuild("First", std::move(first));
        // The loop stops before kScenes - 1, so it adds 1 to 33 and the loading scene added next
        // becomes 34.
        for (int i = 1; i < kScenes - 1; ++i)
            SceneManager::AddSceneToBuild("Scene" + std::to_string(i), [] {});
        SceneManager::AddSceneToBuild(SceneLoader::LoadingSceneName, [] {});
        sceneLoadedRaises = 0;
        resets.clear();
        // Subscribed before Boot, so the raise for the very first scene is counted as well.
        GameEvents::add_SceneLoaded(&CountSceneLoaded);
        GameEvents::add_ResetRequested(&NoteReset);
    }
    // The build list is static state; emptying it keeps these scenes out of the tests that follow.
    ~GameFlow() override { engine::ProjectSettings::SetBuildScenes({}); }

    void Boot() {
        // The immediate load makes the objects; the step after it runs a frame, in which the scene
        // loader starts and raises its first event.
        SceneManager::LoadSceneImmediate(0);
        Step();
    }
    static SceneLoader& Loader() { return *GameManager::SceneLoader(); }
    static int Active() { return SceneIndex::Current(); }
    // Steps until the active scene is `index` and no load is waiting; false after `frames` frames.
    bool SettleAt(int index, int frames = 60) {
        // Steps before it looks, so at least one frame passes even when the wanted scene is
        // already active, as in a reload of the same index.
        for (int i = 0; i < frames; ++i) {
            Step();
            if (Active() == index) return true;
        }
        return false;
    }
    void JumpTo(int index) {
        // Goes to SceneManager directly and not through the loader's LoadScene, so the story
        // routing cannot send the jump elsewhere.
        SceneManager::LoadSceneImmediate(index);
        Step();
    }
};

TEST_F(GameFlow, TheFirstSceneStartsOneControllerInStoryMode) {
    Boot();
    auto controllers = engine::Object::FindObjectsOfType<GameManager>();
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_EQ(GameManager::Instance(), controllers[0]);
    EXPECT_EQ(controllers[0]->Mode, 0);
    EXPECT_EQ(sceneLoadedRaises, 1) << "raised by the loader's start, for the first scene";
    EXPECT_EQ(Loader().PreviousScene, -1);

    // The first scene again: the old controller and its services stay, the new copy goes.
    engine::Ref<GameManager> old = controllers[0];
    engine::Ref<SceneLoader> oldLoader = &Loader();
    sceneLoadedRaises = 0;
    // Loading scene 0 runs its builder again and so creates a second controller, loader and set of
    // services beside the surviving ones.
    Loader().LoadScene(0, false, false, 0.0f, 0.1f);
    ASSERT_TRUE(SettleAt(0));
    // One more frame lets the new copy disappear before the objects are counted.
    Step();
    controllers = engine::Object::FindObjectsOfType<GameManager>();
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_EQ(controllers[0], old.get());
    EXPECT_EQ(engine::Object::FindObjectsOfType<SceneLoader>().size(), 1u);
    EXPECT_EQ(GameManager::SceneLoader(), oldLoader.get());
    EXPECT_EQ(sceneLoadedRaises, 1) << "once, by the old loader; the copy never starts";
}

TEST_F(GameFlow, ServicesAreFetchedFromThePersistentObjectAndAgainWhenGone) {
    EXPECT_EQ(GameManager::SceneLoader(), nullptr) << "no controller: the guarded accessor yields nothing";
    // Unlike the SceneLoader accessor, this one throws when there is no controller. With a
    // controller but no timer it yields null, as checked after Boot.
    EXPECT_THROW(GameManager::SceneTimer(), engine::NullReferenceException);
    Boot();
    EXPECT_EQ(GameManager::SceneTimer(), nullptr) << "not on the persistent object";
    engine::GameObject* persistent = GameManager::Instance()->gameObject();
    SceneTimer* first = persistent->AddComponent<SceneTimer>();
    EXPECT_EQ(GameManager::SceneTimer(), first);
    // Destroyed at once, not at the end of the frame, so the accessor must notice within the same
    // frame that what it found earlier is gone.
    engine::Object::DestroyImmediate(first);
    SceneTimer* replacement = persistent->AddComponent<SceneTimer>();
    EXPECT_EQ(GameManager::SceneTimer(), replacement);
    // A timer on some other object must not be picked up: the accessor looks on the persistent
    // object.
    Make("Elsewhere")->AddComponent<SceneTimer>();
    EXPECT_EQ(GameManager::SceneTimer(), replacement);
}

class EarlyAskerFlow : public GameFlow {
  protected:
    // Scene 0 gets the asker beside the persistent object, so both wake in the same load and the
    // asker's lower execution order decides who is first.
    EarlyAskerFlow()
        : GameFlow([] {
              BuildPersistentObject();
              engine::GameObject::Create("Asker")->AddComponent<EarlyAsker>();
          }) {}
};

TEST_F(EarlyAskerFlow, AnEarlyAskerFindsTheControllerWhichStillInitializesOnce) {
    EarlyAsker::found = nullptr;
    Boot();
    ASSERT_NE(EarlyAsker::found, nullptr);
    EXPECT_EQ(EarlyAsker::found, GameManager::Instance());
    EXPECT_EQ(EarlyAsker::found->gameObject()->scene(),
              engine::Object::FindObjectOfType<GameManager>()->gameObject()->scene());
    EXPECT_NE(EarlyAsker::found->gameObject()->scene().buildIndex(), 0) << "moved to survive scene loads";
    // Handlers added twice would raise the reset twice, and resets would hold two entries instead
    // of one.
    GameEvents::RaisePlayerDown();
    EXPECT_EQ(resets, std::vector<bool>{false}) << "the controller's handlers were added once";
}

TEST_F(GameFlow, TheLevelFailureRoadReloadsOnTheNextFrameExceptInTheDeliveryModes) {
    Boot();
    JumpTo(3);
    // A Scene handle stands for one load and not for a build index: after a reload the active
    // index is still 3, but the handle differs. The checks below use that to tell a reload from no
    // reload.
    const engine::Scene level = SceneManager::GetActiveScene();
    GameManager::Instance()->SetMode(3);
    engine::Time::SetTimeScale(0.5f);
    GameEvents::RaisePlayerDown();
    EXPECT_EQ(resets, std::vector<bool>{false}) << "raised once, at once";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the reset resumes the clock";
    Step(); // the reload starts now, after its zero-second wait
    EXPECT_EQ(SceneManager::GetActiveScene(), level);
    Step();
    EXPECT_NE(SceneManager::GetActiveScene(), level);
    EXPECT_EQ(Active(), 3);
    EXPECT_TRUE(Loader().IsReload());

    for (int mode : {13, 14, 16}) {
        resets.clear();
        GameManager::Instance()->SetMode(mode);
        const engine::Scene now = SceneManager::GetActiveScene();
        GameEvents::RaisePlayerDown();
        // The reload above took two frames, so ten are ample for an unwanted one to show.
        Step(10);
        EXPECT_TRUE(resets.empty()) << "mode " << mode;
        EXPECT_EQ(SceneManager::GetActiveScene(), now) << "mode " << mode;
    }
}

TEST_F(GameFlow, ACompletedLevelPausesUntilTheNextReset) {
    Boot();
    // Both values of the flag must resume the clock.
    for (bool restart : {true, false}) {
        GameEvents::RaiseLevelCompleted();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_TRUE(GameManager::IsPaused);
        GameEvents::RaiseResetRequested(restart);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(GameManager::IsPaused);
    }
}

TEST_F(GameFlow, StoryRoutingThroughTheInterstitialAndOn) {
    struct Case {
        const char* what;
        int mode, from, to;
        int lands, landsPending; // where the request lands, and PendingLevel there (-1: any)
        int next, nextPending;   // where LoadNext goes from there, and PendingLevel there
    };
    // Routing depends on the scene being left as well as on the target: 21 goes through the
    // interstitial from 20 but directly from 19. In the fourth row LoadNext goes to 31, not to the
    // pending level, and PendingLevel stays 21.
    const Case cases[] = {
        {"story, level 5 to 6 through the interstitial; on to 6", 0, 5, 6, kInterstitial, 6, 6, -1},
        {"story, level 15 to 16 directly; on to 17 directly", 0, 15, 16, 16, -1, 17, -1},
        {"story, level 1 directly; on to 2 through the interstitial", 0, 0, 1, 1, -1, kInterstitial, 2},
        {"story, level 20 to 21 through the interstitial; on to the scene after the last level", 0, 20, 21,
         kInterstitial, 21, kAfterLast, 21},
        {"story, 21 from another scene directly", 0, 19, 21, 21, -1, 22, -1},
        {"another mode never passes the interstitial", 4, 5, 6, 6, -1, 7, -1},
    };
    Boot();
    for (const Case& c : cases) {
        // The rows share one boot and one loader, so a row starts with whatever state the row
        // before it left there.
        SCOPED_TRACE(c.what);
        GameManager::Instance()->SetMode(c.mode);
        JumpTo(c.from);
        Loader().LoadScene(c.to, false, true, 0.0f, 0.1f);
        ASSERT_TRUE(SettleAt(c.lands));
        if (c.landsPending >= 0) {
            EXPECT_EQ(Loader().PendingLevel, c.landsPending);
        }
        Loader().LoadNext();
        ASSERT_TRUE(SettleAt(c.next));
        if (c.nextPending >= 0) {
            EXPECT_EQ(Loader().PendingLevel, c.nextPending);
        }
    }
}

TEST_F(GameFlow, SceneIndicesAtTheEdgesOfTheLayout) {
    struct Case {
        int active;
        bool gameplay;
        int next;
        bool afterLast, interstitial, ending;
    };
    // From 30 onwards the next level is held at 30, the last one, even in the scenes after it,
    // whose own indices are higher.
    const Case cases[] = {
        {0, false, 1, false, false, false},  {1, true, 2, false, false, false},
        {30, true, 30, false, false, false}, {31, false, 30, true, false, false},
        {32, false, 30, false, true, false}, {33, false, 30, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active);
        JumpTo(c.active);
        EXPECT_EQ(SceneIndex::IsGameplayScene(), c.gameplay);
        EXPECT_EQ(SceneIndex::NextLevelIndex(), c.next);
        // Holds past the levels too: at 31 the next index is 30, which differs from 31, so
        // HasNextLevel is true there, while at 30 it is false.
        EXPECT_EQ(SceneIndex::HasNextLevel(), c.next != c.active);
        EXPECT_EQ(SceneIndex::IsAfterLastLevel(), c.afterLast);
        EXPECT_EQ(SceneIndex::IsInterstitial(), c.interstitial);
        EXPECT_EQ(SceneIndex::IsEnding(), c.ending);
    }
    EXPECT_EQ(SceneIndex::ExtraSceneCount(), 10);
    auto scenes = engine::ProjectSettings::buildScenes();
    // Erases indices 21 to 30 from a copy of the list, leaving 25 of 35 scenes. The scenes that
    // followed the levels remain, so the last level moves from 30 to 20.
    scenes.erase(scenes.begin() + 21, scenes.begin() + 31); // the twenty levels only
    engine::ProjectSettings::SetBuildScenes(scenes);
    EXPECT_EQ(SceneIndex::ExtraSceneCount(), 0);
    EXPECT_EQ(SceneIndex::LastLevel(), 20);
}

TEST_F(GameFlow, TheInterstitialWithNoPendingLevelLeadsToTheMenus) {
    Boot();
    JumpTo(kInterstitial);
    // Zero means that no level is pending; LoadNext must then go to 33 instead of loading scene 0.
    ASSERT_EQ(Loader().PendingLevel, 0);
    Loader().LoadNext();
    EXPECT_TRUE(SettleAt(kEnding));
}

TEST_F(GameFlow, APauseHoldsTheSceneAfterTheLoadingSceneUntilTheReset) {
    Boot();
    JumpTo(3);
    // With no wait in the loading scene, the target's load starts in the frame the loading scene
    // arrives: a pause from then on holds its activation.
    Loader().LoadScene(4, true, false, 0.0f, 0.0f);
    ASSERT_TRUE(SettleAt(kLoading));
    GameEvents::RaisePauseRequested();
    Step(30);
    EXPECT_EQ(Active(), kLoading) << "held while paused";
    GameEvents::RaiseResetRequested(false);
    // The short limit of three frames shows that the pause held back just the activation and that
    // loading does not start over.
    EXPECT_TRUE(SettleAt(4, 3));

    // A direct load cannot be held.
    Loader().LoadScene(5, false, false, 0.0f, 0.1f);
    // This frame lets the direct load get under way before the pause is raised.
    Step();
    GameEvents::RaisePauseRequested();
    EXPECT_TRUE(SettleAt(5, 3));
    GameEvents::RaiseResetRequested(false);
}

TEST_F(GameFlow, RetriesCountAcrossReloadsAndStartAgainElsewhere) {
    Boot();
    JumpTo(3);
    // The reference stays good through the reloads below because the component sits on the
    // persistent object, which scene loads leave alone.
    auto& reported = engine::Object::FindObjectOfType<Achievements>()->reported;
    // Six rounds, one more than the achievement needs, so a second report after the fifth would be
    // seen.
    for (int knockDown = 1; knockDown <= 6; ++knockDown) {
        Loader().SetRetryCount(Loader().RetryCount + 1);
        Loader().ReloadScene(false, false);
        ASSERT_TRUE(SettleAt(3));
        // Two further frames let the reloaded scene start, which must not clear the count either.
        Step(2);
        EXPECT_TRUE(Loader().IsReload());
        EXPECT_EQ(Loader().RetryCount, knockDown) << "kept across reloads";
    }
    EXPECT_EQ(reported, std::vector<int>{SceneLoader::RetryAchievementId}) << "at the fifth only";

    // With these arguments the count drops to zero at the call itself, before the reload has
    // happened.
    Loader().ReloadScene(true, true);
    EXPECT_EQ(Loader().RetryCount, 0);
    Loader().SetRetryCount(1);
    Loader().LoadScene(4, true, false, 0.0f, 0.1f);
    EXPECT_EQ(Loader().RetryCount, 0) << "another scene";
    ASSERT_TRUE(SettleAt(4));
    EXPECT_FALSE(Loader().IsReload());
    EXPECT_EQ(Loader().PreviousScene, 3);
}

TEST_F(GameFlow, ASceneThatIsBeingLoadedIsNotLoadedTwice) {
    Boot();
    JumpTo(3);
    std::map<int, int> loads; // by build index
    SceneManager::sceneLoaded().Add(
        [&](engine::Scene scene, engine::LoadSceneMode) { ++loads[scene.buildIndex()]; });
    // Mode 1 is not a delivery mode, so a knock-down asks for a reload.
    GameManager::Instance()->SetMode(1);
    GameEvents::RaisePlayerDown();
    GameEvents::RaisePlayerDown(); // a second knock-down before the reload has happened
    Step(5);
    EXPECT_EQ(loads, (std::map<int, int>{{3, 1}}));
    // Both knock-downs raise a reset although they share one reload.
    EXPECT_EQ(resets, (std::vector<bool>{false, false}));

    // A request made during the wait of another redirects it; the scene still loads once.
    loads.clear();
    Loader().LoadScene(4, true, false, 0.0f, 0.1f);
    Loader().LoadScene(6, true, false, 0.0f, 0.1f);
    ASSERT_TRUE(SettleAt(6));
    // Extra frames in which a second load, of 6 or of the replaced target 4, would turn up.
    Step(20);
    EXPECT_EQ(Active(), 6);
    EXPECT_EQ(loads[6], 1);
    // Uses count and not the index operator, which would itself insert an entry for 4.
    EXPECT_EQ(loads.count(4), 0u);
}

} // namespace

namespace {

// The game's own build list keeps the layout the scene indices name. (Its first scene holds services
// of libraries above the core; the whole-game tests load it.)
TEST(GameContent, TheBuildListKeepsTheLayoutOfTheSceneIndices) {
    engine::Debug::SetConsoleLevel(engine::LogType::Error);
    // This is a plain TEST without the TestWorld fixture, so it resets the engine itself, before
    // and after.
    engine::Engine::Reset();
    engine::ContentFolder::SetRoot(GLOAMWICK_SOURCE_DIR "/content");
    engine::ContentFolder::LoadProject();
    const auto& scenes = engine::ProjectSettings::buildScenes();
    // An assertion that stops the test, because the lines below index up to scenes[34].
    ASSERT_EQ(scenes.size(), 35u);
    EXPECT_EQ(scenes[34].name, SceneLoader::LoadingSceneName);
    EXPECT_EQ(scenes[0].path, "scenes/Boot.json");
    EXPECT_EQ(SceneIndex::LastLevel(), 30);
    EXPECT_EQ(SceneIndex::InterstitialIndex(), 32);
    EXPECT_EQ(SceneIndex::EndingIndex(), 33);
    EXPECT_EQ(SceneIndex::ExtraSceneCount(), 10);
    engine::Engine::Reset();
    // Drops the real build list, which would otherwise stay in the static settings for later
    // tests.
    engine::ProjectSettings::Reset();
}

} // namespace

// Scene loading from the build list: what dies, what survives, what wakes, and when.
#include "tests/engine/content/ContentTestSupport.h"

#include "engine/ClassRegistry.h"
#include "engine/MonoBehaviour.h"
#include "engine/Serialization.h"
#include "engine/content/SceneManager.h"

using namespace engine;
using gloamwick::testing::Trace;

namespace {

// Each lifecycle callback is written into the shared Trace() as "object.Callback", and the tests
// compare those lines with the exact order they expect. The SceneLoading fixture loads build scene
// 0, steps once and clears the trace, so a test sees only what its own loads cause. LoadScene
// merely asks for a load and Step() carries it out, so a test asks, steps and then reads with
// Take(). FlowKeeper stays out of the trace and counts its own Awake, since it has to outlive the
// scene it came from.
class FlowProbe : public MonoBehaviour {
  public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  protected:
    // The name is read at the moment of the call, so "Old.OnDestroy" also shows that an object
    // still has its name while it is being destroyed.
    void Note(const char* message) { Trace().push_back(name() + "." + message); }
};

class FlowEarlyProbe : public FlowProbe {
  public:
    // Lower values go first: in the builder test C2 carries this probe and wakes and starts before
    // C1, although C1 is created first.
    static constexpr int ExecutionOrder = -5;
};

// Marks itself to survive scene loads; Awake runs once however many scenes come.
class FlowKeeper : public MonoBehaviour {
  public:
    int Count = 0;
    // Not offered to VisitFields, unlike Count, so it changes only when Awake runs.
    int awakes = 0;
    void Awake() override {
        ++awakes;
        // Marked in Awake so that the object is already protected when the first later load comes.
        DontDestroyOnLoad(this);
    }
    void VisitFields(FieldVisitor& v) override {
        MonoBehaviour::VisitFields(v);
        v.Field("Count", Count);
    }
};

// The registered name is what a component's "type" in scene text is matched against; the "Typed"
// scene below needs it for FlowProbe.
GLOAMWICK_CLASS(FlowProbe, MonoBehaviour) {}
GLOAMWICK_CLASS(FlowEarlyProbe, FlowProbe) {}
GLOAMWICK_CLASS(FlowKeeper, MonoBehaviour) {}

class SceneLoading : public gloamwick::testing::ContentWorld {
  protected:
    SceneLoading() {
        SceneManager::LoadSceneImmediate(0);
        // Lets scene 0 get past its own Start calls, which would otherwise show up in the first
        // trace a test takes.
        Step();
        SceneManager::sceneLoaded().Add([](Scene scene, LoadSceneMode mode) {
            Trace().push_back("sceneLoaded " + scene.name() + " " + std::to_string(scene.buildIndex()) +
                              (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
        Trace().clear();
    }
    // The swap leaves Trace() empty, so two calls in one test cover separate stretches of time and
    // no line is seen twice.
    std::vector<std::string> Take() {
        std::vector<std::string> t;
        t.swap(Trace());
        return t;
    }
};

using Lines = std::vector<std::string>;

TEST_F(SceneLoading, TheNewSceneWakesInExecutionOrderThenSceneLoadedThenStartWhileSurvivorsKeepTheirState) {
    FlowKeeper* keeper = Object::FindObjectOfType<FlowKeeper>();
    ASSERT_NE(keeper, nullptr);
    // Set at run time rather than loaded, so a keeper built afresh would not be expected to hold
    // 7.
    keeper->Count = 7;
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");

    SceneManager::LoadScene(1);
    EXPECT_TRUE(Take().empty()) << "a load completes at the next frame, not inside the call";
    Step();

    // The old scene is gone before the new one wakes. Each object gets Awake and OnEnable as a
    // pair before the next object's turn, while Start waits until sceneLoaded has been sent.
    EXPECT_EQ(Take(), (Lines{"Old.OnDisable", "Old.OnDestroy", "B.Awake", "B.OnEnable", "A.Awake",
                             "A.OnEnable", "sceneLoaded Second 1 single", "B.Start", "A.Start"}));
    const Scene active = SceneManager::GetActiveScene();
    EXPECT_EQ(active.name(), "Second");
    EXPECT_EQ(active.buildIndex(), 1);
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    ASSERT_EQ(Object::FindObjectOfType<FlowKeeper>(), keeper) << "the survivor is the same object";
    EXPECT_EQ(keeper->Count, 7);
    EXPECT_EQ(keeper->awakes, 1);
    EXPECT_EQ(GameObject::Find("A")->layer(), 8);
}

TEST_F(SceneLoading, AHeldBackLoadWaitsUntilAllowedAndHoldsBackTheLoadsAskedForAfterIt) {
    std::shared_ptr<AsyncOperation> held = SceneManager::LoadSceneAsync("Second");
    ASSERT_NE(held, nullptr);
    // Has to come before the first Step(), which would otherwise complete the load.
    held->SetAllowSceneActivation(false);
    SceneManager::LoadScene(0); // asked for after it
    Step(5);
    EXPECT_FALSE(held->isDone());
    EXPECT_FLOAT_EQ(held->progress(), 0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    // This is what proves that LoadScene(0) did not overtake: reloading scene 0 would also leave
    // "First" active, but it would record Old.OnDisable and Old.OnDestroy.
    EXPECT_TRUE(Take().empty());

    held->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(held->isDone());
    EXPECT_FLOAT_EQ(held->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First")
        << "the later request follows, one load per frame";
}

TEST_F(SceneLoading, AScenePastTheBuildListIsReportedAndNothingChanges) {
    // The list holds two scenes, at 0 and 1, so 2 is the first index past its end. A bad request
    // gives null and a logged error instead of an exception.
    EXPECT_EQ(SceneManager::LoadSceneAsync(2), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_TRUE(log.Contains("build index 2"));
    Step(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
}

TEST_F(SceneLoading, AnAdditiveLoadKeepsTheScenesAndTheActiveOne) {
    SceneManager::LoadScene(1, LoadSceneMode::Additive);
    Step();
    EXPECT_NE(GameObject::Find("Old"), nullptr);
    EXPECT_NE(GameObject::Find("A"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    // B and A fill places 0 to 3 with Awake and OnEnable, so sceneLoaded is at 4. Had Old been
    // unloaded, its two lines would push it to 6.
    EXPECT_EQ(Take().at(4), "sceneLoaded Second 1 additive");
}

TEST_F(SceneLoading, ScenesMadeInCodeJoinTheBuildListAndLoadLikeFiles) {
    const int fromText = SceneManager::AddSceneToBuild(
        "Typed", R"({"objects": [{"name": "T", "components": [{"type": "FlowProbe"}]}]})");
    const int fromCode = SceneManager::AddSceneToBuild("Built", [] {
        GameObject::Create("C1")->AddComponent<FlowProbe>();
        GameObject::Create("C2")->AddComponent<FlowEarlyProbe>();
        // The builder runs during the load, after the old scene is destroyed. Had AddComponent
        // woken the probes at once, the last line would belong to C1 or C2.
        EXPECT_EQ(Trace().back(), "T.OnDestroy")
            << "objects made by the builder wake once the scene is complete";
    });
    EXPECT_EQ(fromText, 2);
    EXPECT_EQ(fromCode, 3);

    SceneManager::LoadScene("Typed");
    Step();
    EXPECT_EQ(Take(), (Lines{"Old.OnDisable", "Old.OnDestroy", "T.Awake", "T.OnEnable",
                             "sceneLoaded Typed 2 single", "T.Start"}));
    SceneManager::LoadScene(fromCode);
    Step();
    EXPECT_EQ(Take(), (Lines{"T.OnDisable", "T.OnDestroy", "C2.Awake", "C2.OnEnable", "C1.Awake",
                             "C1.OnEnable", "sceneLoaded Built 3 single", "C2.Start", "C1.Start"}));
}

} // namespace

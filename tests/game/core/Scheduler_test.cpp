// The scheduler: which message runs which list, when a routine is due, delayed calls and timed jobs,
// compaction and removal, and the host's life.
#include "tests/support/TestWorld.h"

#include "engine/ProjectSettings.h"
#include "engine/Time.h"
#include "engine/content/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/core/DelayedCall.h"
#include "game/core/ScheduledCoroutine.h"
#include "game/core/Scheduler.h"

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace gloamwick;
using gloamwick::testing::Trace;
using Lines = std::vector<std::string>;

namespace {

// The yielded number is the game time at which the routine is due again, so 0 is already past and
// the routine steps on each pass of its list. The name is taken by value because a coroutine keeps
// its parameters in its own frame; a reference to the caller's temporary would dangle after the
// first suspension.
ScheduledCoroutine<> Forever(std::string name) {
    for (;;) {
        Trace().push_back(name);
        co_yield 0.0f;
    }
}

// Steps like Forever, but the tag makes each Kind a different coroutine type. Remove matches on
// that type and not on the name, which is why a routine named "sample" can stand for "x main" or
// "x job".
template <class Kind> ScheduledCoroutine<Kind> Tagged(std::string name) {
    for (;;) {
        Trace().push_back(name);
        co_yield 0.0f;
    }
}
// Declared and never defined here: the tags serve only as type arguments, so incomplete types are
// enough.
struct KindX;
struct KindY;

// Traces the engine's own messages, so that a routine's line can be placed before or after the
// message it belongs to.
class Marker : public engine::MonoBehaviour {
  public:
    void FixedUpdate() override { Trace().push_back("FixedUpdate"); }
    void Update() override { Trace().push_back("Update"); }
    void LateUpdate() override { Trace().push_back("LateUpdate"); }
};

class SchedulerTest : public gloamwick::testing::TestWorld {
  protected:
    // The trace outlives a single test, so lines left by an earlier one must go before this one
    // starts.
    SchedulerTest() { Trace().clear(); }
    // Swapping empties the trace, so each expectation sees just the lines since the previous Take.
    static Lines Take() {
        Lines taken;
        taken.swap(Trace());
        return taken;
    }
    // Frames of an exact binary length, so that due times are met exactly.
    void Frames(int n) { Step(n, 0.125); }
};

TEST_F(SchedulerTest, EachListStepsInItsOwnMessage) {
    Scheduler::Instance(); // made first: it runs before the marker in every message
    Make("Marker")->AddComponent<Marker>();
    Scheduler::Add(Forever("main"));
    Scheduler::AddSecond(Forever("second"));
    Scheduler::AddJob(Forever("job"));
    Step(1, 0.02); // exactly one fixed step
    EXPECT_EQ(Take(), (Lines{"second", "FixedUpdate", "main", "Update", "job", "LateUpdate"}));
}

TEST_F(SchedulerTest, WhenRoutinesAreDueAndWhenTheyEnd) {
    // The lambda is called on the spot and its closure dies with this statement, while the
    // coroutine lives on in the scheduler. That works because it captures nothing; a capture would
    // be read through a dead closure.
    Scheduler::Add([]() -> ScheduledCoroutine<> {
        Trace().push_back("waiter first");
        // First stepped at t = 0.125, so it is due at 0.375: the frame at 0.25 passes it by and
        // the third frame meets it exactly.
        co_yield Scheduler::TimeAfter(0.25f);
        Trace().push_back("waiter second");
    }());
    Scheduler::Add([]() -> ScheduledCoroutine<> {
        Trace().push_back("nan");
        // NaN compares false with every time, so "nan again" must not turn up in the later frames.
        co_yield std::numeric_limits<float>::quiet_NaN();
        Trace().push_back("nan again");
    }());
    Scheduler::Add([]() -> ScheduledCoroutine<> {
        Trace().push_back("thrower");
        throw std::runtime_error("broken step");
        // Never reached, but it makes the lambda a coroutine. Without it the body would be a plain
        // function that throws while the argument of Add is evaluated, not during a pass.
        co_return;
    }());
    Scheduler::Add([]() -> ScheduledCoroutine<> {
        Trace().push_back("spawner");
        Scheduler::Add(Forever("spawned")); // appended behind: visited in this same pass
        co_return;
    }());
    Frames(1);
    // The exception ends the thrower alone: the spawner behind it still runs in the same pass.
    EXPECT_EQ(Take(), (Lines{"waiter first", "nan", "thrower", "spawner", "spawned"}));
    EXPECT_TRUE(log.Contains("Scheduled routine failed: broken step"));
    Frames(1); // t = 0.25 reached only now for a wait made at t = 0.125
    EXPECT_EQ(Take(), (Lines{"spawned"}));
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"waiter second", "spawned"}));
}

TEST_F(SchedulerTest, NothingStepsWhileGameTimeStandsOrTheSchedulerIsOff) {
    int calls = 0;
    Scheduler::CallLater([&] { ++calls; }, 0.0f);
    EXPECT_EQ(calls, 1) << "no delay: called before returning";
    Scheduler::CallLater([&] { ++calls; }, 0.5f); // first step at t = 0.125: due at 0.625
    // Four frames bring the time to 0.5, one frame short of the due time.
    Frames(4);
    EXPECT_EQ(calls, 1);
    engine::Time::SetTimeScale(0.0f);
    Frames(100);
    EXPECT_EQ(calls, 1) << "game time stands at time scale 0";
    engine::Time::SetTimeScale(1.0f);
    // Time goes on from 0.5 to 0.625, which meets the due time exactly; the 100 frames at scale 0
    // added nothing.
    Frames(1);
    EXPECT_EQ(calls, 2);

    Scheduler::Add(Forever("main"));
    Scheduler::DisableInstance();
    Frames(3);
    EXPECT_EQ(Take(), Lines{});
    Scheduler::EnableInstance();
    // One pass gives one line: the routine was kept while the scheduler was off, and the three
    // missed frames are not made up for.
    Frames(1);
    EXPECT_EQ(Take(), Lines{"main"});
}

TEST_F(SchedulerTest, ATimedJobStepsUntilThePassAfterItsDurationThenEnds) {
    int steps = 0, ends = 0;
    Scheduler::RunFor([&] { ++steps; }, [&] { ++ends; }, 0.5f);
    Frames(1); // start at t = 0.125, no step
    EXPECT_EQ(steps, 0);
    Frames(4); // 0.25 .. 0.625: still within 0.125 + 0.5
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(ends, 0);
    Frames(1); // 0.75: once more, then the end
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(ends, 1);
    Frames(2);
    EXPECT_EQ(steps, 5);

    // The value 10 is handed to each step. Of the four passes the first just starts the job, so
    // three steps add 30 to the 5 already counted.
    Scheduler::RunForWith<int>([&](int n) { steps += n; }, 10, [&](int) { ++ends; }, 1.0f);
    engine::Time::SetTimeScale(0.0f);
    Frames(4); // while time stands, it steps on every pass after the first and never ends
    EXPECT_EQ(steps, 35);
    EXPECT_EQ(ends, 1);
}

TEST_F(SchedulerTest, RemoveTakesTheFirstOfAKindAndCompactionKeepsTheOrder) {
    Scheduler::AddJob(Tagged<KindX>("x job"));
    Scheduler::Add(Tagged<KindY>("y"));
    Scheduler::Add(Tagged<KindX>("x main"));
    // The sample is there for its type and is never stepped. "x main" goes although "x job" was
    // added earlier, because the order of the lists decides and not the order of adding.
    EXPECT_TRUE(Scheduler::Remove(Tagged<KindX>("sample"))) << "the main list is searched first";
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"y", "x job"}));
    EXPECT_TRUE(Scheduler::Remove(Tagged<KindX>("sample")));
    EXPECT_FALSE(Scheduler::Remove(Tagged<KindX>("sample")));

    Scheduler* s = Scheduler::Instance();
    for (int i = 0; i < 4; ++i)
        Scheduler::Add(std::make_unique<DelayedCall>([] {}, 0.0f)); // ends on its second step
    Scheduler::Add(Forever("last"));
    // The seven slots are "y", the emptied one of "x main", four delayed calls and "last".
    EXPECT_EQ(s->MainCount, 7) << "emptied slots stay until the maintenance";
    Frames(63); // 64 main passes so far
    EXPECT_EQ(s->MainCount, 7);
    Frames(1); // the 65th
    // Drops the lines traced during the 64 frames, so that the last check sees one frame's order.
    Take();
    EXPECT_EQ(s->MainCount, 2);
    EXPECT_EQ(s->JobCount, 0);
    EXPECT_EQ(s->FramesSinceCompaction, 0);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"y", "last"}));

    // Together with the two routines left after compaction this makes 513, one more than 512 slots
    // hold, and 512 + 128 = 640.
    for (int i = 0; i < 511; ++i)
        Scheduler::Add(Forever("more"));
    EXPECT_EQ(s->MainRoutines.size(), 640u) << "the 513th routine grows the array by 128 slots";
}

// Takes the scheduler's host away at once, then goes on with its own state.
ScheduledCoroutine<> DestroysTheHost(std::string name) {
    // The scheduler goes away in the middle of this routine's step. The lines below still use the
    // name, so the coroutine's frame has to outlast its scheduler until the step is over.
    engine::Object::DestroyImmediate(Scheduler::Instance()->gameObject());
    Trace().push_back(name + " goes on");
    co_yield 0.0f;
    Trace().push_back(name + " never steps again");
}

TEST_F(SchedulerTest, ARoutineThatDestroysTheHostAtOnceFinishesItsStepAndTheRestEnd) {
    Scheduler::Add(DestroysTheHost("breaker"));
    Scheduler::Add(Forever("after"));
    Frames(1);
    // "after" stands behind the breaker in the same list, yet the pass stops before reaching it.
    EXPECT_EQ(Take(), Lines{"breaker goes on"});
    Frames(2);
    EXPECT_EQ(Take(), Lines{}) << "every routine ended with the scheduler";
    EXPECT_EQ(Scheduler::Instance()->MainCount, 0) << "the next use makes a new one";
}

TEST_F(SchedulerTest, LivesOnTheEventSystemAndEndsItsRoutinesWhenASceneLoadTakesItsHost) {
    engine::ProjectSettings::SetBuildScenes({});
    const int menus = engine::SceneManager::AddSceneToBuild(
        "Menus", [] { engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>(); });
    const int next = engine::SceneManager::AddSceneToBuild("Next", [] {});
    engine::SceneManager::LoadSceneImmediate(menus);
    // With an event system in the scene the scheduler joins that object instead of making its own,
    // and so shares its fate when the scene is unloaded.
    EXPECT_EQ(Scheduler::Instance()->gameObject(), engine::GameObject::Find("EventSystem"));
    Scheduler::Add(Forever("old"));
    Frames(1);
    EXPECT_EQ(Take(), Lines{"old"});

    // Unlike LoadSceneImmediate this only requests the load, so frames must run before the old
    // host is gone.
    engine::SceneManager::LoadScene(next);
    Frames(3);
    EXPECT_EQ(Take(), Lines{}) << "its routines ended with its host";
    Scheduler* fresh = Scheduler::Instance();
    // The scene "Next" is empty, so with no event system to join the scheduler makes a host under
    // its own name.
    EXPECT_EQ(fresh->gameObject()->name(), Scheduler::HostName);
    EXPECT_EQ(fresh->gameObject()->scene(), engine::SceneManager::GetActiveScene());
    EXPECT_EQ(fresh->MainCount, 0);
    // The build list is shared by the whole process and would otherwise carry these scenes into
    // later tests.
    engine::ProjectSettings::SetBuildScenes({});
}

} // namespace

// Coroutines, the waits they use, and delayed calls by name.
#include "tests/support/TestWorld.h"

#include "engine/ClassRegistry.h"
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Time.h"

#include <functional>

using namespace engine;

namespace {

// Each coroutine writes its progress into `steps`, with the frame number where timing matters, so
// a test can compare order and timing as plain text.
class Host : public MonoBehaviour {
  public:
    std::vector<std::string> steps;

    Coroutine Waits(std::function<void()> wait, int rounds = 1) {
        steps.push_back("begin");
        for (int i = 0; i < rounds; ++i) {
            co_await NextFrameIf(wait);
            steps.push_back("resumed@" + std::to_string(Time::frameCount()));
        }
    }

    Coroutine Seconds(float s) {
        co_await WaitForSeconds(s);
        steps.push_back("seconds@" + std::to_string(Time::frameCount()));
    }
    Coroutine Realtime(float s) {
        co_await WaitForSecondsRealtime(s);
        steps.push_back("realtime@" + std::to_string(Time::frameCount()));
    }
    Coroutine EveryFrame() {
        // Never ends by itself, which lets the tests on stopping see exactly how many frames it
        // ran.
        for (;;) {
            co_yield nullptr;
            steps.push_back("frame@" + std::to_string(Time::frameCount()));
        }
    }
    Coroutine EndOfFrame() {
        co_await WaitForEndOfFrame();
        steps.push_back("end@" + std::to_string(Time::frameCount()));
    }
    Coroutine Fixed() {
        co_await WaitForFixedUpdate();
        steps.push_back("fixed@" + std::to_string(Time::frameCount()));
    }
    // Only the pointer is kept in the coroutine, so the flag has to outlive it.
    Coroutine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        steps.push_back("until@" + std::to_string(Time::frameCount()));
    }
    Coroutine Inner() {
        steps.push_back("inner begin");
        co_await WaitForSeconds(0.05f);
        steps.push_back("inner end");
    }
    Coroutine Outer() {
        steps.push_back("outer begin");
        co_await Inner();
        steps.push_back("outer end@" + std::to_string(Time::frameCount()));
    }
    Coroutine Immediate() {
        steps.push_back("immediate");
        co_return;
    }
    Coroutine Throws() {
        // The wait comes first so that the exception is raised on a resume, not inside
        // StartCoroutine.
        co_yield nullptr;
        throw std::runtime_error("boom");
    }

    void Ping() { steps.push_back("ping@" + std::to_string(Time::frameCount())); }
    void Pong() { steps.push_back("pong@" + std::to_string(Time::frameCount())); }

  private:
    // The argument is ignored: the wait is one frame whatever is passed, so a test can hand Waits
    // an empty function.
    static NextFrame NextFrameIf(const std::function<void()>&) { return {}; }
};

} // namespace

// The Invoke tests call Ping and Pong by name, so both need an entry here; the coroutines are
// called directly and need none.
GLOAMWICK_CLASS(Host, MonoBehaviour) {
    GLOAMWICK_METHOD(Ping);
    GLOAMWICK_METHOD(Pong);
}

namespace {

using Lines = std::vector<std::string>;

class Coroutines : public gloamwick::testing::TestWorld {
  protected:
    Host* host = Make("Host")->AddComponent<Host>();
};

TEST_F(Coroutines, StartRunsToTheFirstWaitThenResumesOnLaterFrames) {
    host->StartCoroutine(host->Waits({}, 2));
    // The body runs inside StartCoroutine up to its first wait, so "begin" is there before any
    // frame has passed.
    EXPECT_EQ(host->steps, Lines{"begin"});
    Step(2);
    EXPECT_EQ(host->steps, (Lines{"begin", "resumed@1", "resumed@2"}));
}

TEST_F(Coroutines, WaitKindsAtTimeScaleOneAndZero) {
    struct Case {
        const char* what;
        float timeScale;
        // A function rather than a ready coroutine, because each case's host is made only after
        // the Reset in the loop.
        std::function<Coroutine(Host&, const bool*)> start;
        int frames;
        Lines expected;
    };
    // The frame numbers depend on the length of the frames that Step plays: a 0.1 s wait ends in
    // frame 7, and the first fixed step comes in frame 2. Where a case plays more frames than its
    // wait needs, a second resume would show up as an extra line.
    const std::vector<Case> cases = {
        {"game seconds", 1.0f, [](Host& h, const bool*) { return h.Seconds(0.1f); }, 10, {"seconds@7"}},
        {"game seconds stop at scale 0", 0.0f, [](Host& h, const bool*) { return h.Seconds(0.1f); }, 30, {}},
        {"zero seconds resume on the next frame",
         1.0f,
         [](Host& h, const bool*) { return h.Seconds(0.0f); },
         3,
         {"seconds@1"}},
        {"real seconds", 1.0f, [](Host& h, const bool*) { return h.Realtime(0.1f); }, 10, {"realtime@7"}},
        {"real seconds go on at scale 0",
         0.0f,
         [](Host& h, const bool*) { return h.Realtime(0.1f); },
         10,
         {"realtime@7"}},
        {"next frame goes on at scale 0",
         0.0f,
         [](Host& h, const bool*) { return h.EveryFrame(); },
         2,
         {"frame@1", "frame@2"}},
        {"end of frame in the same frame",
         1.0f,
         [](Host& h, const bool*) { return h.EndOfFrame(); },
         1,
         {"end@1"}},
        {"fixed update", 1.0f, [](Host& h, const bool*) { return h.Fixed(); }, 3, {"fixed@2"}},
        {"fixed update stops at scale 0", 0.0f, [](Host& h, const bool*) { return h.Fixed(); }, 10, {}},
        {"nested coroutine",
         1.0f,
         [](Host& h, const bool*) { return h.Outer(); },
         10,
         {"outer begin", "inner begin", "inner end", "outer end@4"}},
        {"a coroutine that ends at once",
         1.0f,
         [](Host& h, const bool*) { return h.Immediate(); },
         0,
         {"immediate"}},
    };
    for (const Case& c : cases) {
        // Reset restarts the frame count, on which the expected numbers rest, and the host has to
        // be made again afterwards.
        Engine::Reset();
        host = Make("Host")->AddComponent<Host>();
        Time::SetTimeScale(c.timeScale);
        host->StartCoroutine(c.start(*host, nullptr));
        Step(c.frames);
        EXPECT_EQ(host->steps, c.expected) << c.what;
    }
}

TEST_F(Coroutines, WaitUntilResumesInTheFrameThePredicateHolds) {
    bool flag = false;
    host->StartCoroutine(host->Until(&flag));
    Step(3);
    EXPECT_TRUE(host->steps.empty());
    flag = true;
    Step();
    EXPECT_EQ(host->steps, Lines{"until@4"});
}

TEST_F(Coroutines, StopOnDeactivateNotOnDisable) {
    host->StartCoroutine(host->EveryFrame());
    Step();
    host->SetEnabled(false);
    Step();
    EXPECT_EQ(host->steps, (Lines{"frame@1", "frame@2"})) << "disabling keeps coroutines running";
    host->SetEnabled(true);
    host->gameObject()->SetActive(false);
    // Active again before the next frame runs, so the missing frame@3 and frame@4 show that the
    // coroutine ended and wasn't merely paused.
    host->gameObject()->SetActive(true);
    Step(2);
    EXPECT_EQ(host->steps, (Lines{"frame@1", "frame@2"})) << "deactivating stops them for good";
}

// A behaviour remembers the coroutines it started and forgets the ended ones as it starts more:
// stopping them still finds the one running among many that ended, and nothing else.
TEST_F(Coroutines, StoppingFindsTheRunningOneAmongManyEnded) {
    Host* other = Make("Other")->AddComponent<Host>();
    other->StartCoroutine(other->EveryFrame());
    // Each round starts ten waits that are over after its one frame, so 30 have ended before the
    // endless one starts.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 10; ++i)
            host->StartCoroutine(host->Seconds(0.0f));
        Step();
    }
    host->StartCoroutine(host->EveryFrame());
    EXPECT_EQ(host->steps.size(), 30u);
    Step();
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    Step(2);
    EXPECT_EQ(host->steps.size(), 31u) << "one frame of the running one, then it stopped";
    // This one ran in every frame: three in the rounds, one after them and two after the
    // reactivation, six in all.
    EXPECT_EQ(other->steps.size(), 6u) << "another behaviour's coroutine goes on";
    host->StartCoroutine(host->EveryFrame());
    Step();
    EXPECT_EQ(host->steps.size(), 32u);
}

TEST_F(Coroutines, StopCoroutineAndStopAll) {
    CoroutineHandle a = host->StartCoroutine(host->EveryFrame());
    Step();
    EXPECT_TRUE(a.isRunning());
    host->StopCoroutine(a);
    EXPECT_FALSE(a.isRunning());
    // This wait would end within the five frames below and add a line, so its absence shows that
    // it was stopped too.
    host->StartCoroutine(host->Seconds(0.01f));
    host->StartCoroutine(host->EveryFrame());
    host->StopAllCoroutines();
    Step(5);
    EXPECT_EQ(host->steps, Lines{"frame@1"});
}

TEST_F(Coroutines, ACoroutineOwnedByAnotherBehaviourStopsWithItsOwner) {
    Host* owner = Make("Owner")->AddComponent<Host>();
    // The lines go to host, which outlives the owner, so they can still be read after the owner is
    // destroyed.
    owner->StartCoroutine(host->EveryFrame()); // host's method, owner's coroutine
    Step();
    Object::Destroy(owner->gameObject());
    Step(3);
    EXPECT_EQ(host->steps, (Lines{"frame@1", "frame@2"})) << "the owner is alive until the end of frame 2";
}

TEST_F(Coroutines, StartingOnAnInactiveObjectFailsWithAnError) {
    host->gameObject()->SetActive(false);
    // Immediate would add a line as soon as its body ran; calling it here only creates the
    // coroutine, and the refused start leaves it unrun.
    CoroutineHandle h = host->StartCoroutine(host->Immediate());
    EXPECT_FALSE(h.valid());
    EXPECT_TRUE(host->steps.empty());
    EXPECT_TRUE(log.Contains("Coroutine couldn't be started"));
}

TEST_F(Coroutines, AnExceptionEndsTheCoroutineAndIsLogged) {
    host->StartCoroutine(host->Throws());
    // The first frame raises the exception; the second would log another if the ended coroutine
    // were resumed.
    Step(2);
    EXPECT_EQ(log.Count(LogType::Exception), 1);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(Coroutines, InvokeRunsOnGameTimeAndCancels) {
    // Both would be due in frame 3; the single line below shows that cancelling Pong by name
    // leaves Ping alone.
    host->Invoke("Ping", 0.04f);
    host->Invoke("Pong", 0.04f);
    EXPECT_TRUE(host->IsInvoking("Ping"));
    host->CancelInvoke("Pong");
    EXPECT_FALSE(host->IsInvoking("Pong"));
    Step(4);
    EXPECT_EQ(host->steps, Lines{"ping@3"});
    EXPECT_FALSE(host->IsInvoking());

    Time::SetTimeScale(0.0f);
    host->Invoke("Ping", 0.0f);
    // These 0.01 s never pass at scale 0. The call is then cancelled before time moves again, so
    // the last five frames add nothing.
    host->Invoke("Pong", 0.01f);
    Step(5);
    EXPECT_EQ(host->steps, (Lines{"ping@3", "ping@5"})) << "zero delay runs; game time does not move";
    host->CancelInvoke();
    Time::SetTimeScale(1.0f);
    Step(5);
    EXPECT_EQ(host->steps.size(), 2u);

    // An unknown name is reported by the call itself, before any frame is played.
    host->Invoke("NoSuchMethod", 0.0f);
    EXPECT_TRUE(log.Contains("Trying to Invoke method: Host.NoSuchMethod couldn't be called."));
}

TEST_F(Coroutines, InvokeAndPersistentEventsFindMethodsThroughTheClassTable) {
    const ClassInfo* info = ClassRegistry::FindByName("Host");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsA(typeid(MonoBehaviour)));
    EXPECT_NE(info->FindMethod("Ping"), nullptr);
    EXPECT_EQ(ClassRegistry::AllOf<MonoBehaviour>().empty(), false);
    // Adding by name returns the base type, so the cast shows that a real Host was made.
    Component* added = Make("ByName")->AddComponent("Host");
    ASSERT_NE(dynamic_cast<Host*>(added), nullptr);
}

} // namespace

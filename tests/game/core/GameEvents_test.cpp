// The event hub: order, duplicates, changes during a raise, exceptions, destroyed subscribers.
#include "tests/support/TestWorld.h"

#include "engine/MonoBehaviour.h"
#include "game/core/GameEvents.h"

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <utility>

using namespace gloamwick;
using gloamwick::testing::Trace;
using Lines = std::vector<std::string>;
using Raises = std::vector<Lines>;

namespace {

// A plain subscriber that notes its name and then does whatever the case asks of it.
struct Probe {
    std::string name;
    std::function<void()> then;
    // The name is noted before the action runs, so the trace shows the call even if the action
    // throws, and a nested raise puts its lines after it.
    void Hit() {
        Trace().push_back(name);
        if (then) then();
    }
    // Each call builds a new handler from the probe's address and method, and equal handlers count
    // as the same subscription, so removing needs no stored copy. The probe must stay at its
    // address while it is subscribed.
    GameEvents::PauseRequestedHandler handler() { return {this, &Probe::Hit}; }
};

class ProbeComponent : public engine::MonoBehaviour {
  public:
    void Hit() { Trace().push_back("component"); }
};

class GameEventsTest : public gloamwick::testing::TestWorld {
  protected:
    GameEventsTest() { Trace().clear(); }
    // Returns a copy, since the next call clears the shared trace. A callback that raises again
    // must call GameEvents directly: going through here would wipe the lines of the outer raise.
    static Lines Raise() {
        Trace().clear();
        GameEvents::RaisePauseRequested();
        return Trace();
    }
};

TEST_F(GameEventsTest, EdgeCasesOfSubscribingAndRaising) {
    struct Case {
        const char* what;
        // Subscribes, raises (through Raise) and returns what each raise called.
        std::function<Raises(Probe& a, Probe& b, Probe& c)> run;
        Raises expected;
    };
    auto add = [](Probe& p) { GameEvents::add_PauseRequested(p.handler()); };
    auto remove = [](Probe& p) { GameEvents::remove_PauseRequested(p.handler()); };
    const std::vector<Case> cases = {
        {"no subscriber: a raise does nothing", [](Probe&, Probe&, Probe&) { return Raises{Raise()}; }, {{}}},
        {"called in the order of adding; removing B leaves A, C",
         [&](Probe& a, Probe& b, Probe& c) {
             add(a), add(b), add(c);
             Lines first = Raise();
             remove(b);
             return Raises{first, Raise()};
         },
         {{"A", "B", "C"}, {"A", "C"}}},
        {"added twice is called twice; each remove takes one",
         [&](Probe& a, Probe&, Probe&) {
             add(a), add(a);
             Lines twice = Raise();
             remove(a);
             Lines once = Raise();
             remove(a);
             return Raises{twice, once, Raise()};
         },
         {{"A", "A"}, {"A"}, {}}},
        {"remove takes the most recently added equal subscription",
         [&](Probe& a, Probe& b, Probe&) {
             // The list is A, B, A. Taking the last A leaves A, B as expected; taking the first
             // would leave B, A.
             add(a), add(b), add(a);
             remove(a);
             return Raises{Raise()};
         },
         {{"A", "B"}}},
        {"a bound handler and a member-pointer handler of the same method are the same subscription",
         [&](Probe& a, Probe&, Probe&) {
             // The method is a template argument here, while Probe::handler passes it as a value.
             // The remove below uses the second form and must still find this subscription.
             GameEvents::add_PauseRequested(GameEvents::PauseRequestedHandler::Bind<&Probe::Hit>(&a));
             Lines bound = Raise();
             remove(a);
             return Raises{bound, Raise()};
         },
         {{"A"}, {}}},
        {"remove then add of a subscribed callback leaves exactly one",
         [&](Probe& a, Probe&, Probe&) {
             add(a);
             // The comma operator finishes its left side first, so the remove is done before the
             // add.
             remove(a), add(a);
             return Raises{Raise()};
         },
         {{"A"}}},
        {"removing what is not there, or an absent callback, changes nothing",
         [&](Probe& a, Probe& b, Probe&) {
             remove(a); // from the empty slot
             add(a);
             remove(b);
             GameEvents::add_PauseRequested({});
             GameEvents::remove_PauseRequested({});
             return Raises{Raise()};
         },
         {{"A"}}},
        {"a callback removed by an earlier one in the same raise still runs, not in the next",
         [&](Probe& a, Probe& b, Probe&) {
             add(a), add(b);
             a.then = [&] {
                 remove(b);
                 a.then = nullptr;
             };
             return Raises{Raise(), Raise()};
         },
         {{"A", "B"}, {"A"}}},
        {"a callback that removes itself still ends the raise normally",
         [&](Probe& a, Probe& b, Probe&) {
             add(a), add(b);
             a.then = [&] { remove(a); };
             return Raises{Raise(), Raise()};
         },
         {{"A", "B"}, {"B"}}},
        {"a callback added during a raise is first called by the next raise",
         [&](Probe& a, Probe& b, Probe&) {
             add(a);
             a.then = [&] {
                 add(b);
                 a.then = nullptr;
             };
             return Raises{Raise(), Raise()};
         },
         {{"A"}, {"A", "B"}}},
        {"a callback that adds and raises again: the inner raise has the addition, the outer goes on",
         [&](Probe& a, Probe& b, Probe& c) {
             add(a), add(c);
             // The inner raise calls A again, so this flag lets the action run once and stops the
             // recursion. The trace is A from the outer raise, then A, C, B from the inner one,
             // then C as the outer raise goes on with the list it started with, which lacks B.
             bool first = true;
             a.then = [&] {
                 if (!std::exchange(first, false)) return;
                 add(b);
                 GameEvents::RaisePauseRequested();
             };
             Lines nested = Raise();
             engine::Engine::Step(1.0 / 60.0); // the frame ends: the replaced lists go
             return Raises{nested, Raise()};
         },
         {{"A", "A", "C", "B", "C"}, {"A", "C", "B"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The probes of the previous case are destroyed at the end of its iteration, some of them
        // still subscribed, so the hub has to be emptied before anything is raised again.
        engine::Engine::Reset(); // an empty hub
        Probe a{"A"}, b{"B"}, p{"C"};
        EXPECT_EQ(c.run(a, b, p), c.expected);
    }
}

TEST_F(GameEventsTest, AnExceptionInTheSecondOfThreeEndsTheRaiseAndReachesTheRaiser) {
    Probe a{"A"}, b{"B"}, c{"C"};
    // Placed in the middle so that both sides can be checked: A has run before the throw, and C
    // must not run after it.
    b.then = [] { throw std::runtime_error("boom"); };
    for (Probe* p : {&a, &b, &c})
        GameEvents::add_PauseRequested(p->handler());
    EXPECT_THROW(GameEvents::RaisePauseRequested(), std::runtime_error);
    EXPECT_EQ(Trace(), (Lines{"A", "B"}));
    // With the throw gone, the same three subscriptions must answer in their old order.
    b.then = nullptr;
    EXPECT_EQ(Raise(), (Lines{"A", "B", "C"})) << "the hub is unchanged by the exception";
}

TEST_F(GameEventsTest, ArgumentsReachEachCallbackAsRaised) {
    // Static because the callbacks below capture nothing: the unary plus turns each lambda into a
    // plain function pointer, which can reach a static but not a local. A static outlives the
    // test, hence the clear.
    static std::vector<std::string> got;
    got.clear();
    GameEvents::add_MessageRequested(
        +[](const std::vector<std::string>& lines) { got.push_back(std::to_string(lines.size())); });
    GameEvents::add_ActionReleased(+[](ActionCode code) { got.push_back(std::to_string(int(code))); });
    GameEvents::add_NoiseMade(
        +[](engine::Object*, NoiseInfo noise) { got.push_back(std::to_string(int(noise.Radius))); });
    GameEvents::RaiseMessageRequested({});
    GameEvents::RaiseActionReleased(ActionCode::MenuReset);
    GameEvents::RaiseNoiseMade(nullptr, NoiseInfo{20.0f, nullptr});
    // An empty message has 0 lines, MenuReset has the value 8, and the radius 20.0 is cut to the
    // integer 20.
    EXPECT_EQ(got, (Lines{"0", "8", "20"}));
}

TEST_F(GameEventsTest, ADestroyedSubscriberIsSkippedAndDropped) {
    auto* component = Make("Listener")->AddComponent<ProbeComponent>();
    Probe after{"after"};
    // The component is subscribed ahead of the live probe, so the raise has to step over the dead
    // entry to reach the one behind it.
    GameEvents::add_PauseRequested({component, &ProbeComponent::Hit});
    GameEvents::add_PauseRequested(after.handler());
    EXPECT_EQ(Raise(), (Lines{"component", "after"}));

    engine::Object::Destroy(component->gameObject()); // gone at the end of the frame, never removed
    Step();
    EXPECT_EQ(Raise(), (Lines{"after"}));
    Step(); // the hub tidies itself at the end of the frame
    // Removes the live probe, so a line in the next raise could come only from an entry that
    // should be gone.
    GameEvents::remove_PauseRequested(after.handler());
    EXPECT_EQ(Raise(), Lines{}) << "nothing of the destroyed subscriber is left";
}

TEST_F(GameEventsTest, AddingAndRemovingFromOtherThreadsWhileRaising) {
    // Each worker adds and removes its own subscribers; the main thread raises meanwhile. Every list a
    // raise reads must stay whole (the sanitizers watch), and nothing is left at the end.
    static std::atomic<int> calls{0};
    // Counter has no data, but the elements of a vector still have distinct addresses, so every
    // one makes a separate subscription.
    struct Counter {
        void Hit(int) { calls.fetch_add(1, std::memory_order_relaxed); }
    };
    constexpr int kWorkers = 4, kRounds = 300;
    std::vector<std::vector<Counter>> counters(kWorkers, std::vector<Counter>(8));
    std::atomic<int> done{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int round = 0; round < kRounds; ++round) {
                // A round adds eight subscriptions and then removes the same eight, so a worker
                // holds none between rounds or at its end.
                for (Counter& c : counters[w])
                    GameEvents::add_PixelsWiped({&c, &Counter::Hit});
                for (Counter& c : counters[w])
                    GameEvents::remove_PixelsWiped({&c, &Counter::Hit});
            }
            done.fetch_add(1);
        });
    }
    // The main thread keeps raising until the last worker has counted itself done, which a worker
    // does after its final remove.
    while (done.load() < kWorkers)
        GameEvents::RaisePixelsWiped(1);
    // The threads use counters and done by reference, so they must be joined before those locals
    // go; destroying a joinable std::thread would also end the program.
    for (auto& t : workers)
        t.join();
    // Calls made during the race are discarded, so the count below covers just the one raise after
    // the join.
    calls = 0;
    GameEvents::RaisePixelsWiped(1);
    EXPECT_EQ(calls.load(), 0);
}

} // namespace

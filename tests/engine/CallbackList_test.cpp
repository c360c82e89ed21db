// The engine's callback list, on which the scene-loaded event, the input kit's events and the
// skeleton's track callbacks all run.
#include "tests/support/TestWorld.h"

#include "engine/CallbackList.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {
using CallbackLists = gloamwick::testing::TestWorld;

TEST_F(CallbackLists, HandlersAddedOrRemovedDuringARaiseCountFromTheNextRaise) {
    CallbackList<int> list;
    std::vector<std::string> calls;
    int second = 0;
    int added = 0;
    list.Add([&](int n) {
        calls.push_back("first " + std::to_string(n));
        // Both ids are captured by reference, since neither is known when this handler is added.
        // In the second raise the id removed is already gone, which must do no harm.
        list.Remove(second);
        if (added == 0) added = list.Add([&](int m) { calls.push_back("added " + std::to_string(m)); });
    });
    second = list.Add([&](int n) { calls.push_back("second " + std::to_string(n)); });
    list.Add([&](int n) { calls.push_back("third " + std::to_string(n)); });

    list.Raise(1);
    // The removal counts at once, as "second" is skipped in this very raise, while the added
    // handler waits for the next one. Three remain: first, third and added.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1"}));
    EXPECT_EQ(list.Count(), 3);

    calls.clear();
    list.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "third 2", "added 2"}));
}

TEST_F(CallbackLists, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    CallbackList<> list;
    int calls = 0;
    // Added first, so the count of 1 below shows that the raise went on after the exception.
    list.Add([] { throw std::runtime_error("broken listener"); });
    list.Add([&] { ++calls; });
    list.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count(LogType::Exception), 1);
}

TEST_F(CallbackLists, AHandlerMayClearOrDestroyTheListItRunsOn) {
    CallbackList<> cleared;
    int calls = 0;
    cleared.Add([&] { cleared.Clear(); });
    cleared.Add([&] { ++calls; });
    cleared.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(cleared.empty());

    auto owned = std::make_unique<CallbackList<>>();
    // The handler destroys the list while Raise is still running on it; the handler after it must
    // not be called.
    owned->Add([&] { owned.reset(); });
    owned->Add([&] { ++calls; });
    owned->Raise(); // ASan reports a use of the freed list
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(calls, 0);
}
} // namespace

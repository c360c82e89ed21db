// The frame's hooks: their order, and what adding, removing and nesting during a dispatch do.
#include "tests/support/TestWorld.h"

#include "engine/Engine.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class FrameHooks : public gloamwick::testing::TestWorld {
  protected:
    ~FrameHooks() override {
        for (int id : ids)
            Engine::RemoveHook(id);
    }
    int Add(FramePhase phase, std::function<void()> hook, int order = 0) {
        ids.push_back(Engine::AddHook(phase, std::move(hook), order));
        return ids.back();
    }
    std::vector<int> ids;
    std::string calls;
};

TEST_F(FrameHooks, OrderThenAddingAndChangesDuringADispatchCountFromTheNext) {
    int late = 0;
    Add(
        FramePhase::LateUpdate, [&] { calls += "b"; }, 5);
    Add(FramePhase::LateUpdate, [&] {
        calls += "a";
        if (late != 0) {
            Engine::RemoveHook(late); // already in this dispatch: still runs in it
            late = 0;
            Add(
                FramePhase::LateUpdate, [&] { calls += "n"; }, -10); // from the next one
        }
    });
    late = Add(
        FramePhase::LateUpdate, [&] { calls += "c"; }, 5);
    Add(
        FramePhase::LateUpdate, [&] { calls += "z"; }, 5);
    Step();
    EXPECT_EQ(calls, "abcz");
    calls.clear();
    Step();
    EXPECT_EQ(calls, "nabz");
}

TEST_F(FrameHooks, AHookMayRunAnotherDispatchInside) {
    int nested = 0;
    Add(FramePhase::Reset, [&] { calls += "r"; });
    Add(FramePhase::Update, [&] {
        calls += "u";
        if (nested++ == 0) Engine::Reset(); // runs the reset hooks inside this dispatch
    });
    Add(FramePhase::Update, [&] { calls += "v"; });
    Step(2);
    EXPECT_EQ(calls, "urvuv");
}

} // namespace

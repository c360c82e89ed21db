// The state machine's exact order of begin, end, update and time in state, and the animator variant.
#include "game/core/AnimatorStateMachine.h"
#include "game/core/StateMachine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace gloamwick;
using Lines = std::vector<std::string>;

namespace {

struct Host {
    Lines trace;
    std::function<void(StateMachine<Host>&)> check; // what A does when checking transitions
};

template <char Name> class Noting : public FsmState<Host> {
  public:
    void OnInitialized() override { Note("init"); }
    void Begin() override { Note("begin"); }
    void CheckTransitions() override {
        Note("check");
        if (Name == 'A' && Owner->check) Owner->check(*Machine);
    }
    void Update(float dt) override { Note("update dt=" + Format(dt)); }
    void End() override { Note("end"); }

  private:
    static std::string Format(float v) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", v);
        return text;
    }
    void Note(const std::string& what) {
        Owner->trace.push_back(std::string(1, Name) + "." + what + " t=" + Format(Machine->TimeInState));
    }
};
using A = Noting<'A'>;
using B = Noting<'B'>;

struct Observer {
    StateMachine<Host>* machine;
    Host* owner;
    void Changed() { owner->trace.push_back("changed t=" + std::to_string(int(machine->TimeInState))); }
};

TEST(StateMachineTest, BeginEndUpdateAndTimeInStateInTheirExactOrder) {
    Host owner;
    StateMachine<Host> machine(&owner, std::make_unique<A>());
    machine.AddState(std::make_unique<B>());
    Observer observer{&machine, &owner};
    machine.add_StateChanged({&observer, &Observer::Changed});
    EXPECT_EQ(machine.PreviousState, nullptr);

    machine.Update(0.5f);
    // The change made while checking: the frame's time counted for A, Begin still sees it, and B is
    // updated in the same frame with the time already at 0.
    owner.check = [](StateMachine<Host>& m) { m.ChangeState<B>(); };
    machine.Update(0.25f);
    EXPECT_EQ(owner.trace, (Lines{"A.init t=0.00", "A.begin t=0.00", "B.init t=0.00", "A.check t=0.50",
                                  "A.update dt=0.50 t=0.50", "A.check t=0.75", "A.end t=0.75",
                                  "B.begin t=0.75", "changed t=0", "B.update dt=0.25 t=0.00"}));
    EXPECT_EQ(machine.PreviousState, machine.States.at(typeid(A)).get());

    owner.trace.clear();
    machine.Update(0.5f);
    B* same = machine.ChangeState<B>();
    EXPECT_EQ(same, machine.CurrentState) << "a change to the current class changes nothing";
    EXPECT_FLOAT_EQ(machine.TimeInState, 0.5f);
    A* back = machine.ChangeState<A>();
    EXPECT_EQ(back, machine.States.at(typeid(A)).get()) << "the same A object, not initialized again";
    EXPECT_EQ(owner.trace, (Lines{"B.check t=0.50", "B.update dt=0.50 t=0.50", "B.end t=0.50",
                                  "A.begin t=0.50", "changed t=0"}));
    EXPECT_EQ(machine.PreviousState, machine.States.at(typeid(B)).get());
}

TEST(StateMachineTest, AChangeToAClassNeverAddedIsRefusedBeforeAnythingChanges) {
    Host owner;
    StateMachine<Host> machine(&owner, std::make_unique<A>());
    owner.trace.clear();
    EXPECT_THROW(machine.ChangeState<B>(), std::logic_error);
    EXPECT_TRUE(owner.trace.empty());
    EXPECT_THROW(machine.AddState(std::make_unique<A>()), std::logic_error);
}

// A state that hands on at once: its Begin changes to A.
class Relay : public FsmState<Host> {
  public:
    void Begin() override { Machine->ChangeState<A>(); }
    void Update(float) override {}
};

TEST(StateMachineTest, AChangeWhoseBeginMovesOnAnswersNoState) {
    Host owner;
    StateMachine<Host> machine(&owner, std::make_unique<B>());
    machine.AddState(std::make_unique<A>());
    machine.AddState(std::make_unique<Relay>());
    EXPECT_EQ(machine.ChangeState<Relay>(), nullptr) << "the relay is no longer the state";
    EXPECT_EQ(machine.CurrentState, machine.States.at(typeid(A)).get());
}

// An animator as the machine reads it: the current state's full-path hash on layer 0.
struct FakeAnimator {
    struct Info {
        std::int32_t fullPathHash;
    };
    std::int32_t current = 0;
    Info GetCurrentAnimatorStateInfo(int) const { return {current}; }
    static std::int32_t StringToHash(std::string_view name) { return static_cast<std::int32_t>(name.size()); }
};

template <char Name> class Tied : public AnimatorFsmState<Host, FakeAnimator> {
  public:
    using AnimatorFsmState::AnimatorFsmState;
    std::function<void(AnimatorStateMachine<Host, FakeAnimator>&)> check;
    void Begin() override { Owner->trace.push_back(std::string(1, Name) + ".begin"); }
    void CheckTransitions() override {
        if (check) check(*Machine);
    }
    void Update(const StateInfo& info, float) override {
        Owner->trace.push_back(std::string(1, Name) + ".update " + std::to_string(info.fullPathHash));
    }
    void End() override { Owner->trace.push_back(std::string(1, Name) + ".end"); }
};

TEST(AnimatorStateMachineTest, WaitsForItsAnimatorStateAndUpdatesANewStateNextFrame) {
    Host owner;
    FakeAnimator animator;
    auto first = std::make_unique<Tied<'A'>>(std::string_view("Base.Walk")); // hash 9
    auto* a = first.get();
    AnimatorStateMachine<Host, FakeAnimator> machine(&animator, &owner, std::move(first));
    machine.AddState(std::make_unique<Tied<'B'>>(0));

    animator.current = 7;
    machine.Update(0.1f); // another animator state: A neither checks nor updates
    animator.current = 9;
    machine.Update(0.1f);
    a->check = [](auto& m) { m.template ChangeState<Tied<'B'>>(); };
    machine.Update(0.1f); // A changes to B: no update this frame
    animator.current = 3;
    machine.Update(0.1f); // B is tied to no animator state: updated whatever plays
    EXPECT_EQ(owner.trace, (Lines{"A.begin", "A.update 9", "A.end", "B.begin", "B.update 3"}));
}

} // namespace

// The engine's animator fits the machine as its default animator.
template class gloamwick::AnimatorStateMachine<Host>;

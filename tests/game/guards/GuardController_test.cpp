// The guard's controller: the blow's direction, the knock-down, offered targets and the goal.
#include "tests/game/guards/GuardWorld.h"

#include "game/core/GameEvents.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/guards/tasks/TaskTypes.h"

using namespace engine;
using namespace gloamwick;

namespace {

// The directions received with the hit event, in order. The list is global because the handler is
// a plain function, and the fixture clears it.
std::vector<Vector2> hits;
void NoteHit(Vector2 direction) {
    hits.push_back(direction);
}

// Records every blow announced to the player and offers a helper for entities with a chosen tag
// and rank, the two things by which a guard compares targets.
class Controller : public gloamwick::testing::GuardWorld {
  protected:
    Controller() {
        hits.clear();
        GameEvents::add_PlayerHit(&NoteHit);
    }
    ~Controller() override { GameEvents::remove_PlayerHit(&NoteHit); }
    static GuardController* Of(GridPathMover* guard) { return guard->GetComponent<GuardController>(); }
    GameEntity* Entity(const std::string& tag, int rank) {
        GameEntity* e = Make(tag)->AddComponent<GameEntity>();
        e->gameObject()->SetTag(tag);
        e->Rank = rank;
        return e;
    }
};

TEST_F(Controller, TheBlowCarriesTheGuardsFacingOrNoneForADirectionlessGuard) {
    GridPathMover* guard = MakeGuard({1.5f, 1.5f});
    animator->SetDirection({1, 0});
    Of(guard)->RaiseHitEvent();
    // The facing set above is unchanged. The option alone turns the second blow's direction into
    // (0, 0).
    Of(guard)->DirectionlessHit = true;
    Of(guard)->RaiseHitEvent();
    EXPECT_EQ(hits, (std::vector<Vector2>{{1, 0}, {0, 0}}));
}

TEST_F(Controller, AKnockDownStopsEveryGuardButTheOneStriking) {
    GridPathMover* striker = MakeGuard({1.5f, 1.5f});
    GridPathMover* other = MakeGuard({5.5f, 5.5f});
    // Only this guard is in the strike state when the knock-down arrives, so it alone keeps its
    // state while the other's machine is stopped.
    Enter(striker, GuardController::StrikeName);
    // What the hub's knock-down calls on every guard (the game manager's reload is not part of this).
    Of(striker)->OnPlayerDown();
    Of(other)->OnPlayerDown();
    EXPECT_EQ(Machine(striker).currentStateName(), GuardController::StrikeName);
    EXPECT_FALSE(Machine(other).isRunning());
    // Besides stopping, the other guard must be back in its configured skin.
    EXPECT_EQ(other->Animator->Skin, CharacterSkin::Configured);
}

// Runs a table of current and offered targets. Rank decides between two ranked targets or two
// minor ones, and it must be strictly higher. A locked target is kept even against rank 9, and so
// is a ranked one with rank 5 against a minor one with rank 9.
TEST_F(Controller, OfferedTargetsReplaceOnlyWhatTheirTagsAllow) {
    struct Case {
        const char* name;
        const char* currentTag;
        int currentRank;
        const char* candidateTag;
        int candidateRank;
        bool taken;
    };
    const Case cases[] = {
        {"no current target", nullptr, 0, "Untagged", 0, true},
        {"locked", GuardController::LockedTargetTag, 0, GuardController::RankedTargetTag, 9, false},
        {"ranked over a lower ranked", GuardController::RankedTargetTag, 5, GuardController::RankedTargetTag,
         4, false},
        {"ranked by a higher ranked", GuardController::RankedTargetTag, 5, GuardController::RankedTargetTag,
         6, true},
        {"ranked over a minor", GuardController::RankedTargetTag, 5, GuardController::MinorTargetTag, 9,
         false},
        {"minor by a higher", GuardController::MinorTargetTag, 1, GuardController::MinorTargetTag, 2, true},
        {"minor over an equal", GuardController::MinorTargetTag, 2, GuardController::MinorTargetTag, 2,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new guard, so nothing taken in one case can pass for the result of the
        // next.
        GridPathMover* guard = MakeGuard({1.5f, 1.5f});
        GuardController* controller = Of(guard);
        controller->Listening = true;
        // Without a current tag the target variable is left unset, which is the case of a guard
        // with no target.
        if (c.currentTag != nullptr)
            Machine(guard).blackboard().SetValue<EntityRef>(GuardController::TargetVariableName,
                                                            EntityRef(Entity(c.currentTag, c.currentRank)));
        GameEntity* candidate = Entity(c.candidateTag, c.candidateRank);
        controller->OfferTarget(candidate);
        EXPECT_EQ(controller->OfferedTarget.get() == candidate, c.taken);
        // What the guard takes it hears: the graph's hearing condition reads it from there.
        EXPECT_EQ(Machine(guard).blackboard().GetValue<EntityRef>(GuardController::HeardVariableName).get() ==
                      candidate,
                  c.taken);
    }
    GridPathMover* deaf = MakeGuard({2.5f, 2.5f});
    Of(deaf)->OfferTarget(Entity("Untagged", 0));
    EXPECT_FALSE(Of(deaf)->OfferedTarget) << "a guard that is not listening ignores every offer";
    EXPECT_FALSE(Machine(deaf).blackboard().GetValue<EntityRef>(GuardController::HeardVariableName));
    Of(deaf)->Listening = true;
    // An offer of nothing must be harmless even to a guard that is listening.
    Of(deaf)->OfferTarget(nullptr);
    EXPECT_FALSE(Of(deaf)->OfferedTarget);
}

// Activation and the goal are both repeated, but the trimming may run only once, and the list's
// length tells how often it ran.
TEST_F(Controller, ActivatedTwiceTheGuardTrimsItsListOnceAtTheGoal) {
    GridPathMover* guard = MakeGuard({1.5f, 1.5f});
    GuardController* controller = Of(guard);
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    controller->RemoveOnGoal = {Ref<Object>(a)};
    // One trimming takes away one copy of each listed object, so {a, a, b} becomes {a, b}. A
    // second one would leave only {b}.
    controller->TrimmedOnGoal = {Ref<Object>(a), Ref<Object>(a), Ref<Object>(b)};
    controller->Activate();
    controller->Activate();
    EXPECT_EQ(Machine(guard).currentStateName(), GuardController::StartStateName);
    GameEvents::RaiseGoalReached();
    GameEvents::RaiseGoalReached();
    ASSERT_EQ(controller->TrimmedOnGoal.size(), 2u) << "one removal: the handler ran once";
    EXPECT_EQ(controller->TrimmedOnGoal[0].get(), a);
    EXPECT_EQ(controller->TrimmedOnGoal[1].get(), b);
}

} // namespace

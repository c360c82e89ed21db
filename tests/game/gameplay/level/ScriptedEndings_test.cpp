// The level's scripted endings and what the goal asks beside the stains: a timed sequence that ends
// the level once through the message cover, the objective items, and finds whose collection is saved.
#include "tests/game/gameplay/cleaning/StainWorld.h"

#include "engine/ClassRegistry.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "game/core/IMessageCover.h"
#include "game/gameplay/level/AnimatedProp.h"
#include "game/gameplay/level/LevelExit.h"
#include "game/gameplay/level/LevelItem.h"
#include "game/gameplay/level/LevelProgressTracker.h"
#include "game/gameplay/level/TimedSequence.h"

using namespace gloamwick;
using gloamwick::testing::CleaningLog;

namespace {

// The scene's message cover: covers at once when asked, and counts the requests.
class InstantCover : public engine::MonoBehaviour, public IMessageCover {
  public:
    // Requests are counted, not finished fades, so a second ending would show up here even if the
    // level ignored it.
    int fades = 0;
    void Awake() override { IMessageCover::Register(this); }
    void FadeIn() override {
        // The event is raised inside the call, so listeners run before FadeIn returns. An exit
        // must therefore already be waiting for its message when it asks for the cover.
        ++fades;
        GameEvents::RaiseMessageFadedIn();
    }
};
GLOAMWICK_CLASS(InstantCover, engine::MonoBehaviour, IMessageCover) {}

class ScriptedEndings : public gloamwick::testing::StainWorld {
  protected:
    // Unlike a helper that steps the world, this one leaves the first step to the test, so the
    // rest of the level can be in place before the tracker starts.
    LevelProgressTracker& Tracker() {
        auto* tracker = Make("Level Progress")->AddComponent<LevelProgressTracker>();
        return *tracker;
    }
    template <class T> T* Item(const char* name) {
        engine::GameObject* object = Make(name);
        // The renderer and the trigger collider go on first, so they are already there when the
        // item component is added.
        object->AddComponent<engine::SpriteRenderer>();
        object->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
        return object->AddComponent<T>();
    }
};

} // namespace

TEST_F(ScriptedEndings, ATimedSequenceEndsTheLevelOnceThroughTheMessageHoweverOftenItIsPlayed) {
    Picture("full", 4, [](int, int) { return true; });
    PlaceStain("full", 0, 0);
    Tracker();
    auto* cover = Make("Message Panel")->AddComponent<InstantCover>();
    auto* exit = Make("Scripted Exit")->AddComponent<MessageLevelExit>();
    auto* door = Make("Door")->AddComponent<AnimatedProp>();
    engine::GameObject* target = Make("Cutscene");
    target->SetActive(false);
    auto* sequence = Make("Sequence")->AddComponent<TimedSequence>();
    sequence->Target = target;
    sequence->Exit = exit;
    sequence->Props = {engine::Ref<AnimatedProp>(door)};
    sequence->FirstWait = 1.0f;
    sequence->SecondWait = 2.0f;
    Step();

    sequence->Play();
    EXPECT_TRUE(target->activeSelf());
    EXPECT_TRUE(door->IsBusy()) << "the props start with the sequence";
    EXPECT_FALSE(exit->Finished()) << "the exit's own use does not end the level";
    Step(60);         // one second: the graph's moment
    sequence->Play(); // a second play while it runs starts nothing alongside
    EXPECT_EQ(cover->fades, 0);
    // The two waits add up to 3 seconds, or 180 frames, and 185 have now passed. Had the second
    // play restarted the sequence at frame 60, the cover would not be asked before frame 240 and
    // the count would still be 0.
    Step(125);
    EXPECT_EQ(cover->fades, 1);
    EXPECT_EQ(CleaningLog::Get().completed, 1);
    EXPECT_TRUE(Progress().Levels[0].Completed);

    sequence->Play();
    // 200 frames are longer than a full run of 180, so a sequence that had started again would
    // have reached its end by now.
    Step(200);
    EXPECT_EQ(cover->fades, 1);
    EXPECT_EQ(CleaningLog::Get().completed, 1);
}

TEST_F(ScriptedEndings, ObjectiveItemsHoldTheGoalUntilCollectedAndExtrasAskNothing) {
    auto* key = Item<LevelItem>("Key");
    auto* bonus = Item<LevelItem>("Bonus");
    bonus->Kind = LevelItem::kExtra;
    auto* gone = Item<LevelItem>("Gone");
    LevelProgressTracker& tracker = Tracker();
    Step();
    // Key and Gone are counted; Bonus is an extra and is left out.
    EXPECT_EQ(tracker.ObjectiveCount(), 2);
    EXPECT_EQ(CleaningLog::Get().goals, 0) << "a level with items to find is not done at once";

    engine::Object::DestroyImmediate(gone->gameObject()); // left the level: asks nothing any more
    bonus->Collect();
    EXPECT_EQ(CleaningLog::Get().goals, 0) << "an extra neither counts nor checks";
    // The count follows the items still in the level, without a step in between: 2 becomes 1. The
    // item that left is not taken for a collected one, so the next check still reads 0.
    EXPECT_EQ(tracker.ObjectiveCount(), 1);
    EXPECT_EQ(tracker.ObjectivesCollected(), 0);
    key->Collect();
    EXPECT_EQ(tracker.ObjectivesCollected(), 1);
    // One of one is now collected and there are no stains to wipe, so this single pick-up reaches
    // the goal.
    EXPECT_EQ(CleaningLog::Get().goals, 1);
    EXPECT_TRUE(tracker.IsComplete);
}

TEST_F(ScriptedEndings, ASavedFindStaysFoundInTheNextPlayAndAnIndexPastTheFlagsIsClamped) {
    struct Case {
        int index, flag;
    };
    // An index inside the range is used as it is, 15 falls back to the last flag, 10, and -3 rises
    // to 0.
    for (const Case c : {Case{4, 4}, Case{15, 10}, Case{-3, 0}}) {
        // The saved flags outlast a case, so they are cleared first. A find saved earlier would
        // otherwise remove the new charm before it could be collected.
        Progress().ItemUnlocked.fill(false);
        auto* charm = Item<SavedCollectible>("Charm");
        charm->ItemIndex = c.index;
        Step(2);
        // A find that is not saved yet has to survive its own start; only then does its absence
        // after the replay mean anything.
        ASSERT_NE(engine::GameObject::Find("Charm"), nullptr) << c.index;
        charm->Collect();
        // A second pick-up of the same find must do no harm.
        charm->Collect();
        EXPECT_TRUE(Progress().GetFlag(c.flag)) << c.index;
        EXPECT_TRUE(Progress().ItemUnlocked[static_cast<std::size_t>(c.flag)]) << c.index;

        // The level again: the find is gone before it can be collected a second time.
        JumpTo(1);
        // The new charm gets the raw index again, so the look-up at its start has to clamp in the
        // same way as the save did: 15 must find flag 10.
        Item<SavedCollectible>("Charm")->ItemIndex = c.index;
        Step(2);
        EXPECT_EQ(engine::GameObject::Find("Charm"), nullptr) << c.index;
        JumpTo(1);
    }
}

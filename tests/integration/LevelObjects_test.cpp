// The level's moving pieces on the real prefab and art: the player opens a barred gate and walks
// through it, a wall the guards bring down falls and lets him pass (and the level's goal with it),
// and a scripted ending covers the screen and finishes the level once.
#include "engine/rendering/sdl/Screenshots.h"
#include "game/core/LevelManager.h"
#include "game/core/ProgressRecord.h"
#include "game/gameplay/level/BreakableWallPiece.h"
#include "game/gameplay/level/LevelExit.h"
#include "game/gameplay/level/LevelProgressTracker.h"
#include "game/gameplay/level/TimedSequence.h"
#include "game/guards/AnimatedGate.h"
#include "kits/skeleton/Slot.h"
#include "tests/integration/PlayerRoom.h"

#include <cstdlib>
#include <functional>

namespace gloamwick::testing {
namespace {

// Goals, completions and message fades are counted in a static log while the tests drive a gate, a
// breakable wall and a timed sequence. The fixture clears the log, subscribes, gives the level
// manager a progress record and lets the room settle before a test begins. Passage is proved by
// walking: the same northward walk must fail before an obstacle opens and succeed afterwards.
// Skeleton attachments and event counts show that the art and the level's state changed as well.
struct EndingLog {
    int goals = 0;
    int completed = 0;
    int fadedIn = 0;
    static EndingLog& Get() {
        static EndingLog log;
        return log;
    }
    static void Goal() { ++Get().goals; }
    static void Completed() { ++Get().completed; }
    static void FadedIn() { ++Get().fadedIn; }
};

// A directory named in the environment wins if it is set and not empty; otherwise a fixed
// temporary folder is used. Missing parent folders are created, and an existing folder is
// accepted.
fs::path Artefacts() {
    const char* dir = std::getenv("GLOAMWICK_ARTEFACTS");
    fs::path path = dir != nullptr && *dir != '\0' ? fs::path(dir) : fs::path("/tmp/gloamwick-artefacts");
    fs::create_directories(path);
    return path;
}

class LevelObjectsRoom : public PlayerTestRoom {
  protected:
    LevelObjectsRoom() : PlayerTestRoom("level-objects") {
        // Cleared before subscribing, so whatever the 31 start-up frames raise is counted from
        // zero. The wall test relies on this when it expects no goal yet.
        EndingLog::Get() = {};
        GameEvents::add_GoalReached(&EndingLog::Goal);
        GameEvents::add_LevelCompleted(&EndingLog::Completed);
        GameEvents::add_MessageFadedIn(&EndingLog::FadedIn);
        Step(1);
        Levels().Progress = std::make_unique<ProgressRecord>(); // as the title screen leaves it
        Step(30);
    }
    // Mirrors the constructor: a handler added there needs its removal here, because the handlers
    // are static and do not end with the fixture.
    ~LevelObjectsRoom() override {
        GameEvents::remove_GoalReached(&EndingLog::Goal);
        GameEvents::remove_LevelCompleted(&EndingLog::Completed);
        GameEvents::remove_MessageFadedIn(&EndingLog::FadedIn);
    }
    LevelManager& Levels() { return *engine::Object::FindObjectOfType<LevelManager>(); }
    template <class T> T& Named(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<T>();
    }
    // Walks north from `from` for two seconds at most, until he is past the middle wall.
    bool WalkNorthThrough(Vector2 from) {
        StandAt(from);
        input_->Stick(0, 1);
        // From y = -2.0 he has 3.2 units to cover to the line at 1.2. If something holds him, the
        // loop uses up its 120 frames and the final position gives false.
        for (int f = 0; f < 120 && Body().position().y < 1.2f; ++f)
            Step(1);
        input_->Stick(0, 0);
        Step(1);
        return Body().position().y >= 1.2f;
    }
    void Tap(engine::GamepadButton button) {
        input_->Hold(button);
        Step(1);
        input_->Release(button);
        Step(1);
    }
};

TEST_F(LevelObjectsRoom, ThePlayerOpensTheBarredGateAndWalksThroughIt) {
    auto& gate = Named<AnimatedGate>("Gate");
    auto& look = Named<skeleton::SkeletonAnimation>("Gate");
    EXPECT_EQ(look.AnimationName(), "shut");
    EXPECT_FALSE(WalkNorthThrough({-3.0f, -2.0f})) << "the bars hold him back";
    // The failed walk alone would also fit a player stuck halfway through; a negative y shows that
    // he stayed on the near side.
    EXPECT_LT(Body().position().y, 0.0f);

    StandAt({-3.0f, -1.2f});
    Tap(engine::GamepadButton::A); // the use button, by the gate
    EXPECT_TRUE(gate.IsBusy());
    EXPECT_EQ(look.AnimationName(), "open");
    // The gate counts as open from the press, while it is still busy swinging; the art is checked
    // separately after 30 frames.
    EXPECT_TRUE(gate.IsOpen());
    Step(30);
    EXPECT_EQ(look.skeleton()->FindSlot("body")->attachmentName(), "open") << "it swung open";
    EXPECT_FALSE(gate.IsBusy()) << "ready to be shut again";
    // The walk starts where the failed one did, so the opened gate is what makes the difference.
    EXPECT_TRUE(WalkNorthThrough({-3.0f, -2.0f}));
}

TEST_F(LevelObjectsRoom, TheWallTheGuardsBringDownOpensTheWayAndTheLevelsGoal) {
    auto& tracker = Named<LevelProgressTracker>("Level Progress");
    EXPECT_EQ(tracker.Pending, 1) << "one wall to break, of two pieces";
    EXPECT_EQ(EndingLog::Get().goals, 0);
    EXPECT_FALSE(WalkNorthThrough({3.0f, -2.0f}));
    engine::Screenshots::Capture((Artefacts() / "level-objects-wall-standing.png").string());
    Step(1);

    // No frame runs between these calls and the checks below, so the count, the goal and the
    // collapse must follow within the event itself. The two pieces count as one wall, and the
    // second request must leave Pending at 0 instead of taking it lower.
    GameEvents::RaiseDestroyWallsRequested(); // the guards' wall action
    GameEvents::RaiseDestroyWallsRequested();
    EXPECT_EQ(tracker.Pending, 0);
    EXPECT_GE(EndingLog::Get().goals, 1) << "nothing else stood between him and the goal";
    auto& west = Named<BreakableWallPiece>("Piece West");
    auto& east = Named<BreakableWallPiece>("Piece East");
    EXPECT_TRUE(west.Collapsed());
    EXPECT_TRUE(east.Collapsed());
    // Played at one and a half times its speed, 0.6 s takes 0.4 s, or 24 frames, so 30 are enough
    // for the rubble to show.
    Step(30); // 0.6 s at one and a half times
    EXPECT_TRUE(west.IsRubble());
    EXPECT_EQ(Named<skeleton::SkeletonAnimation>("Piece West").skeleton()->FindSlot("body")->attachmentName(),
              "rubble");
    EXPECT_TRUE(WalkNorthThrough({3.0f, -2.0f})) << "over the rubble";
    engine::Screenshots::Capture((Artefacts() / "level-objects-wall-down.png").string());
    Step(1);
}

TEST_F(LevelObjectsRoom, TheScriptedEndingCoversTheScreenAndFinishesTheLevelOnce) {
    auto& sequence = Named<TimedSequence>("Scripted Ending");
    engine::GameObject* light = engine::GameObject::Find("Ending Light");
    EXPECT_EQ(light, nullptr) << "hidden until the ending plays";
    // Another message may have faded in during start-up, so the ending's fade is measured against
    // this count.
    const int fadedBefore = EndingLog::Get().fadedIn;

    sequence.Play();
    // The second call comes while the sequence is running and must not start another: one
    // completion and one fade are expected for both.
    sequence.Play();
    ASSERT_NE(engine::GameObject::Find("Ending Light"), nullptr);
    EXPECT_TRUE(Named<AnimatedGate>("Gate").IsOpen()) << "the ending swings the gate open";
    Step(60 * 3); // the two waits
    EXPECT_EQ(EndingLog::Get().completed, 0) << "not before the cover is down";
    // With the 180 frames before it, this makes 270 in all, or 4.5 s, by which the cover must be
    // down and the level finished.
    Step(90); // the cover's delay and fade
    EXPECT_EQ(EndingLog::Get().fadedIn, fadedBefore + 1);
    EXPECT_EQ(EndingLog::Get().completed, 1);
    sequence.Play();
    // These 300 frames are longer than the 270 allowed for the first run, so a replay would have
    // had time to show in the counts.
    Step(60 * 5);
    EXPECT_EQ(EndingLog::Get().completed, 1) << "the level finishes once";
    EXPECT_EQ(EndingLog::Get().fadedIn, fadedBefore + 1);
}

} // namespace
} // namespace gloamwick::testing

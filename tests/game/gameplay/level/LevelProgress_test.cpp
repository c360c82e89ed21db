// The level's tracker and its exit: the clean share and its rounding, the spotless report, the goal
// and its repeats, the walls and deliveries that count, and the exit that finishes a level once.
#include "tests/game/gameplay/cleaning/StainWorld.h"

#include "game/gameplay/level/LevelExit.h"
#include "game/gameplay/level/LevelProgressTracker.h"
#include "game/gameplay/player/CarriableObject.h"
#include "game/gameplay/player/PlayerController.h"

using namespace gloamwick;
using gloamwick::testing::CleaningLog;

namespace {

class LevelGoal : public gloamwick::testing::StainWorld {
  protected:
    LevelProgressTracker& Tracker(float threshold = 0.5f) {
        auto* tracker = Make("Level Progress")->AddComponent<LevelProgressTracker>();
        tracker->Threshold = threshold;
        Step();
        return *tracker;
    }
    int Reports(const std::string& report) {
        return static_cast<int>(
            std::count(Achievements().reports.begin(), Achievements().reports.end(), report));
    }
};

} // namespace

TEST_F(LevelGoal, NinetyNinePointFivePercentIsSpotlessReportedOnceAndTheStainsGo) {
    Picture("half", 20, [](int x, int) { return x < 10; });
    PlaceStain("half", 0, 0);
    LevelProgressTracker& tracker = Tracker();
    ASSERT_EQ(tracker.TotalPixels, 200);
    EXPECT_EQ(tracker.Threshold, 50.0f);
    EXPECT_EQ(CleaningLog::Get().goals, 0);

    GameEvents::RaisePixelsWiped(99);
    EXPECT_EQ(tracker.CleanPercent(), 50); // 0.495 in single precision rounds up to 0.50
    EXPECT_EQ(CleaningLog::Get().goals, 1);
    GameEvents::RaisePixelsWiped(100);
    EXPECT_EQ(tracker.WipedPixels, 199);
    EXPECT_EQ(tracker.CleanPercent(), 100);
    EXPECT_EQ(Reports("A4"), 1);
    EXPECT_EQ(CleaningLog::Get().spotless, 1);
    // Wiping on raises the goal and the spotless event again, but the achievement only once; the
    // count never passes the total.
    GameEvents::RaisePixelsWiped(50);
    EXPECT_EQ(tracker.WipedPixels, 200);
    EXPECT_EQ(CleaningLog::Get().goals, 3);
    EXPECT_EQ(Reports("A4"), 1);
    Step();
    EXPECT_TRUE(Stain::Active().empty());
}

TEST_F(LevelGoal, TheCleanShareRoundsTwiceHalvesToEven) {
    Picture("full", 20, [](int, int) { return true; }); // 400 pixels
    PlaceStain("full", 0, 0);
    LevelProgressTracker& tracker = Tracker();
    // 2 of 400 is 0.005: half a hundredth, to even (0). 6 of 400 is 0.015, just below in single
    // precision (1). 198 of 400 (0.495) lies just above in single precision, 202 (0.505) just below.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 0}, {6, 1}, {198, 50}, {202, 50}, {398, 100}};
    for (auto [wiped, percent] : cases) {
        tracker.WipedPixels = wiped;
        EXPECT_EQ(tracker.CleanPercent(), percent) << wiped << " of 400";
    }
}

TEST_F(LevelGoal, ALevelWithoutDirtReachesItsGoalAtOnce) {
    Picture("clean", 8, [](int, int) { return false; });
    PlaceStain("clean", 0, 0);
    LevelProgressTracker& tracker = Tracker();
    EXPECT_EQ(tracker.TotalPixels, 0);
    EXPECT_EQ(tracker.Threshold, 0.0f);
    EXPECT_EQ(tracker.CleanPercent(), 0);
    EXPECT_TRUE(tracker.IsComplete);
    EXPECT_EQ(CleaningLog::Get().goals, 1);
}

TEST_F(LevelGoal, ARepeatedWallRequestCannotLockTheGoalAway) {
    Make("Wall")->SetTag(LevelProgressTracker::kWallTag);
    LevelProgressTracker& tracker = Tracker();
    EXPECT_EQ(tracker.Pending, 1);
    EXPECT_FALSE(tracker.IsComplete);
    GameEvents::RaiseDestroyWallsRequested();
    GameEvents::RaiseDestroyWallsRequested();
    EXPECT_EQ(tracker.Pending, 0);
    EXPECT_TRUE(tracker.IsComplete);
    EXPECT_EQ(CleaningLog::Get().goals, 2);
}

TEST_F(LevelGoal, OnlyTheTaggedObjectsFillTheDeliveries) {
    engine::GameObject* crate = Make("Crate");
    crate->SetTag(LevelProgressTracker::kDeliveryTag);
    crate->AddComponent<CarriableObject>();
    engine::GameObject* bucket = Make("Bucket");
    bucket->AddComponent<CarriableObject>();
    LevelProgressTracker& tracker = Tracker();
    EXPECT_EQ(tracker.RequiredDeliveries, 1);
    GameEvents::RaiseObjectDelivered(bucket);
    EXPECT_EQ(tracker.Delivered, 0);
    EXPECT_FALSE(tracker.IsComplete);
    GameEvents::RaiseObjectDelivered(crate);
    GameEvents::RaiseObjectDelivered(crate);
    EXPECT_EQ(tracker.Delivered, 1);
    EXPECT_TRUE(tracker.IsComplete);
}

TEST_F(LevelGoal, TheExitShowsAtTheGoalAndFinishesTheLevelOnce) {
    Picture("full", 8, [](int, int) { return true; });
    PlaceStain("full", 0, 0);
    LevelProgressTracker& tracker = Tracker();
    engine::GameObject* exitObject = Make("Exit");
    auto* exit = exitObject->AddComponent<LevelExit>();
    Step();
    EXPECT_FALSE(exitObject->activeSelf());
    GameEvents::RaisePixelsWiped(tracker.TotalPixels);
    EXPECT_TRUE(exitObject->activeSelf());

    // Nobody in play to leave: using it does nothing.
    ASSERT_FALSE(PlayerController::IsActive());
    exit->Use();
    Step(90);
    EXPECT_EQ(CleaningLog::Get().completed, 0);

    exit->Finish();
    exit->Finish();
    EXPECT_EQ(CleaningLog::Get().completed, 1);
    EXPECT_TRUE(Progress().Levels[0].Completed);
}

TEST_F(LevelGoal, AMessageExitWaitsForItsMessageOnceAndItsUseDoesNothing) {
    Tracker();
    engine::GameObject* exitObject = Make("Exit");
    auto* exit = exitObject->AddComponent<MessageLevelExit>();
    Step();
    exit->Use();
    exit->ShowMessageThenFinish();
    exit->ShowMessageThenFinish();
    Step(90);
    EXPECT_EQ(CleaningLog::Get().completed, 0);
    GameEvents::RaiseMessageFadedIn();
    GameEvents::RaiseMessageFadedIn();
    EXPECT_EQ(CleaningLog::Get().completed, 1);
    // A timer after the message adds nothing; a destroyed exit hears no more messages.
    exit->FinishAfterDelay();
    Step(90);
    EXPECT_EQ(CleaningLog::Get().completed, 1);
    exit->ShowMessageThenFinish();
    engine::Object::DestroyImmediate(exitObject);
    GameEvents::RaiseMessageFadedIn();
    EXPECT_EQ(CleaningLog::Get().completed, 1);
}

// The level manager: completing levels in story and other modes, the clean marks, the unlocks and
// found items with their achievements, the counters, and progress that survives a restart.
#include "tests/game/core/SaveTestWorld.h"

using namespace gloamwick;
using gloamwick::testing::SaveWorld;
using Reports = std::vector<std::string>;

namespace {

// Every test starts with a booted game and a loaded new record. The check is an EXPECT because
// gtest's fatal assertions cannot be used in a constructor.
class Progression : public SaveWorld {
  protected:
    Progression() { EXPECT_TRUE(BootAndLoad()); }
    Reports& Log() { return Achievements().reports; }
    static void SetMode(int mode) { GameManager::Instance()->SetMode(mode); }
};

} // namespace

TEST_F(Progression, CompletingAStoryLevelUnlocksTheNextCountsTheDayAndSaves) {
    // Level numbers count from 1 and record entries from 0, so level 5 is Levels[4] and the level
    // it opens is Levels[5].
    JumpTo(5);
    Levels().CompleteLevel();
    EXPECT_TRUE(Progress().Levels[4].Completed);
    EXPECT_TRUE(Progress().Levels[5].Unlocked);
    EXPECT_EQ(Progress().DayCompletions, 1);
    EXPECT_EQ(Log(), Reports{"S1:1/20#16"});
    ASSERT_NE(Stored(), "");
    EXPECT_NE(Stored().find("\"DayCompletions\":1"), std::string::npos);
    EXPECT_EQ(Progress().Levels[4].Results, LevelProgress().Results) << "story mode keeps no result";

    Clock().day = false;
    JumpTo(20);
    Levels().CompleteLevel();
    EXPECT_TRUE(Progress().Levels[19].Completed);
    EXPECT_FALSE(Progress().Levels[20].Unlocked) << "the last story level opens nothing";
    EXPECT_EQ(Log().back(), "S0:1/20#15");
}

TEST_F(Progression, InAnotherModeTheBestTimeIsKeptAndNothingOpens) {
    SetMode(3);
    JumpTo(5);
    // Times are kept in milliseconds and a lower one is better: 41.0 s stores 41000, 45.0 s is
    // refused, 39.5 s replaces it with 39500. Mode 3 has slot 2. The day counter goes up on each
    // completion, better or not.
    for (float seconds : {41.0f, 45.0f, 39.5f}) {
        Result().Timer = seconds;
        Levels().CompleteLevel();
    }
    EXPECT_EQ(Progress().Levels[4].Results[2], 39500);
    EXPECT_FALSE(Progress().Levels[5].Unlocked);
    EXPECT_EQ(Progress().DayCompletions, 3);
}

TEST_F(Progression, ACompletionThatCannotBeFinishedChangesNothing) {
    // No mode result exists in this scene yet: the completion fails before it marks anything.
    SetMode(2);
    JumpTo(5);
    engine::Object::DestroyImmediate(&Result());
    const std::string before = WithoutOptions(Progress());
    EXPECT_THROW(Levels().CompleteLevel(), engine::NullReferenceException);
    EXPECT_EQ(WithoutOptions(Progress()), before);
    EXPECT_FALSE(Progress().Levels[4].Completed);
    // The failed call could have left changes in memory that no save has written yet; this
    // explicit save would bring them into the store.
    Levels().Save();
    EXPECT_EQ(Stored().find("\"Completed\":true"), std::string::npos) << "nothing half done is stored";
}

TEST_F(Progression, ASecondStartLoadingKeepsWhatIsNotSavedYet) {
    Progress().DayCompletions = 7; // not saved
    Levels().StartLoading();
    // Two frames give a wrongly restarted load time to overwrite the 7 with what the store holds;
    // the store is still empty here, so that would be 0.
    Step();
    Step();
    EXPECT_EQ(Progress().DayCompletions, 7);
}

TEST_F(Progression, TheInterstitialOnlySaves) {
    JumpTo(kInterstitial);
    const std::string before = WithoutOptions(Progress());
    Levels().CompleteLevel();
    EXPECT_EQ(WithoutOptions(Progress()), before);
    EXPECT_TRUE(Log().empty());
    EXPECT_NE(Stored(), "");
}

TEST_F(Progression, ACleanedStoryLevelIsMarkedAndTheLastMarkReportsTheAchievement) {
    SetMode(4);
    // Level 3 is used because its entry starts unmarked; a new record already has 100 in entries
    // 0, 1, 7, 12, 18 and 19.
    JumpTo(3);
    GameEvents::RaiseProgressCompleted();
    EXPECT_EQ(Progress().Levels[2].CleanMark, 0) << "only in story mode";

    SetMode(0);
    GameEvents::RaiseProgressCompleted();
    EXPECT_EQ(Progress().Levels[2].CleanMark, 100);
    EXPECT_EQ(Stored(), "") << "the mark waits for the next save";
    EXPECT_TRUE(Log().empty());

    // Direct writes report nothing. They leave entries 0 to 18 marked, so the event raised in
    // level 20 finds all twenty story entries at 100 and reports once.
    for (int entry = 0; entry < 19; ++entry)
        Progress().Levels[entry].CleanMark = 100;
    JumpTo(20);
    GameEvents::RaiseProgressCompleted();
    EXPECT_EQ(Log(), Reports{"A5"});
}

TEST_F(Progression, FoundItemsAndOpenedLevelsReportEveryTimeAndAllOfThemOnce) {
    Levels().SetFlag(4);
    Progress().NewItemUnlocked = false;
    Levels().SetFlag(4);
    EXPECT_EQ(Log(), (Reports{"A6", "A6"}));
    EXPECT_TRUE(Progress().NewItemUnlocked);

    Log().clear();
    for (int item = 1; item <= 10; ++item)
        Levels().SetFlag(item);
    EXPECT_EQ(Log().back(), "A3") << "all ten found; the extra levels are still shut";
    // UnlockLevel takes the entry, not the level number. Entries 20 to 28 are nine of the ten
    // extra levels, so A7 must stay away until entry 29 opens.
    for (int entry = 20; entry < 29; ++entry)
        Levels().UnlockLevel(entry);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "A7"), 0);
    Levels().UnlockLevel(29);
    EXPECT_EQ(Log().back(), "A7");
    EXPECT_TRUE(Progress().NewLevelUnlocked);
    Levels().SetFlag(2);
    EXPECT_EQ(Log().back(), "A7") << "an item found with everything open reports 3 and 7 again";
}

TEST_F(Progression, EachModeReportsItsFirstResultOnceAndModeZeroCountsAsTheFirst) {
    Levels().MarkFirstTime(7);
    Levels().MarkFirstTime(7);
    EXPECT_EQ(Log(), Reports{"A10"});
    EXPECT_TRUE(Progress().ModeFinished[6]);

    Levels().MarkFirstTime(0); // clamped to mode 1, as every index into the record is
    EXPECT_TRUE(Progress().ModeFinished[0]);
    Levels().MarkFirstTime(25);
    EXPECT_TRUE(Progress().ModeFinished[19]);

    // Modes 7, 1 and 20 are already marked, the last two through clamping, so this loop adds 17
    // reports to the 3 before it. A11 follows the report of the last open mode.
    for (int mode = 1; mode <= 20; ++mode)
        Levels().MarkFirstTime(mode);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "A10"), 20);
    EXPECT_EQ(Log().back(), "A11");
}

TEST_F(Progression, CountersReportTheirNewValues) {
    // The running total goes 0.4, 0.8, 1.2 and the report carries its whole part, cut and not
    // rounded: 0.8 still reports 0.
    for (int i = 0; i < 3; ++i)
        Levels().AddTotal(0.4f);
    EXPECT_EQ(Log(), (Reports{"S2:0/10#18", "S2:0/10#18", "S2:1/10#18"}));

    Log().clear();
    Levels().AddCount(12);
    Levels().AddDelivery();
    Levels().RecordDialogueActor("Old Marrow");      // text 2
    Levels().RecordDialogueActor("Tamsin");          // text 3
    Levels().RecordDialogueActor("Wick and Marrow"); // text 1 comes first: nothing
    // A name that matches none of the texts moves no counter and sends no report, so the six calls
    // give four reports.
    Levels().RecordDialogueActor("A passer-by");
    EXPECT_EQ(Log(), (Reports{"S3:1/12#19", "S8:1/150#27", "S7:1/15#26", "S4:1/15#23"}));
    EXPECT_EQ(Progress().ActorDialogues4, 1);
    EXPECT_EQ(Progress().ActorDialogues1, 1);

    // An edited save at the largest count stays there instead of wrapping round.
    Progress().DeliveredObjects = 2147483647;
    Levels().AddDelivery();
    EXPECT_EQ(Progress().DeliveredObjects, 2147483647);
}

TEST_F(Progression, ACompletedLevelComesBackAfterARestart) {
    JumpTo(5);
    Levels().CompleteLevel();
    Levels().SetFlag(3);
    Levels().AddTotal(2.5f);
    // CompleteLevel saved before the item and the total were added, so they need this save to
    // outlive the restart.
    Levels().Save();
    const std::string before = WithoutOptions(Progress());

    Restart();
    ASSERT_TRUE(BootAndLoad());
    EXPECT_EQ(WithoutOptions(Progress()), before);
    EXPECT_TRUE(Progress().Levels[5].Unlocked);
    EXPECT_TRUE(Progress().GetFlag(3));
}

TEST_F(Progression, TheSaveFolderIsMadeForTheQuit) {
    const std::filesystem::path user = folder.path() / "user";
    std::filesystem::remove_all(user);
    Levels().EnsureSaveDirectory();
    EXPECT_TRUE(std::filesystem::is_directory(user));
}

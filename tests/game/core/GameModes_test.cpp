// The twenty-one game modes on the small game of the save tests: the clock each sets, what each
// changes in a level, its timer and the result the level manager keeps; replacing one mode by another.
#include "tests/game/core/SaveTestWorld.h"

#include "engine/ClassRegistry.h"
#include "engine/Time.h"
#include "game/core/GameMode.h"
#include "game/core/GameModes.h"
#include "game/core/ModeSettings.h"

#include <typeindex>

using namespace gloamwick;

namespace {

class Modes : public gloamwick::testing::SaveWorld {
  protected:
    // EXPECT and not ASSERT, since a fatal assertion returns from the function and GoogleTest does
    // not allow that in a constructor.
    Modes() { EXPECT_TRUE(BootAndLoad()); }
    // The hook is static, and the lambda that the first test installs refers to a local counter,
    // so it must not stay installed once that test is over.
    ~Modes() override { ModeSettings::ApplyToLevel = nullptr; }
    static GameManager& Controller() { return *GameManager::Instance(); }
    static GameModeBehaviour* Current() { return Controller().CurrentMode.get(); }
    static int ModeComponents() {
        return static_cast<int>(Controller().gameObject()->GetComponents<GameModeBehaviour>().size());
    }
    // Plays `seconds` in the current scene, in whole frames of 1/10 s.
    void Play(int tenths) { Step(tenths, 0.1); }
};

// What a mode's level start leaves in the settings of a gameplay scene.
std::string Changes(const ModeSettings& s) {
    std::string out;
    // Puts a space before every name but the first. The names come out in the order of the calls
    // below, so the strings in the test's table must keep that order, and no setting at all gives
    // an empty string.
    auto add = [&](bool on, const char* name) {
        if (on) out += std::string(out.empty() ? "" : " ") + name;
    };
    add(s.DialoguesOff, "dialogues-off");
    add(s.HideGuardCones, "cones");
    add(s.ConesUnderGrandparent, "grandparent");
    add(s.CameraActionBlocked, "camera");
    add(s.TuneGuards, "guards");
    add(s.ResetGuardValue, "reset-value");
    add(s.CutNightReaction, "night-reaction");
    add(s.DeliveryGoal, "delivery");
    add(s.ResetLayers, "layers");
    add(s.Vortex, "vortex");
    add(s.Greyscale, "greyscale");
    add(s.ToggleViewLayers, "view-layers");
    return out;
}

} // namespace

TEST_F(Modes, EachModeSetsItsClockChangesItsLevelAndReportsItsResult) {
    struct Case {
        int mode;
        const char* className;
        int timeOfDay; // -1: the real clock, time of day untouched
        const char* changes;
        int resultAfter7s; // what CompleteLevel keeps after 7.3 s of play
    };
    const Case cases[] = {
        {0, "StoryMode", -1, "", 0},
        {1, "DayMode", 0, "dialogues-off", 7300},
        {2, "NightMode", 1, "dialogues-off", 7300},
        {3, "HiddenConesDayMode", 0, "dialogues-off cones", 7300},
        {4, "HiddenConesNightMode", 1, "dialogues-off cones", 7300},
        {5, "WatchedHidingDayMode", 0, "dialogues-off", 7300},
        {6, "WatchedHidingNightMode", 1, "dialogues-off", 7300},
        {7, "NoCameraActionDayMode", 0, "dialogues-off camera", 7300},
        {8, "NoCameraActionNightMode", 1, "dialogues-off camera", 7300},
        {9, "HiddenConesNoCameraDayMode", 0, "dialogues-off cones grandparent camera", 7300},
        {10, "HiddenConesNoCameraNightMode", 1, "dialogues-off cones grandparent camera", 7300},
        {11, "GuardTuningDayMode", 0, "dialogues-off guards reset-value", 7300},
        {12, "GuardTuningNightMode", 1, "dialogues-off guards night-reaction", 7300},
        {13, "EndlessDeliveryDayMode", 0, "dialogues-off delivery", 2},
        {14, "EndlessDeliveryNightMode", 1, "dialogues-off delivery", 2},
        {15, "LateNightMode", 1, "dialogues-off", 7300},
        {16, "TimedDeliveryMode", 0, "dialogues-off delivery", 2},
        {17, "DefaultLayerMode", 0, "dialogues-off layers", 7300},
        {18, "VortexMode", 0, "dialogues-off vortex", 7300},
        {19, "GreyscaleMode", 0, "dialogues-off greyscale", 7300},
        {20, "LayerToggleMode", 0, "dialogues-off view-layers", 7300},
    };
    int applied = 0;
    ModeSettings::ApplyToLevel = [&](const ModeSettings&) { ++applied; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        Clock().realClock = false;
        // Seven is a value that no row's mode sets, so it shows whether the mode wrote to the
        // clock. Modes 1 to 20 must replace it with 0 or 1.
        Clock().timeOfDay = 7; // left alone by story mode
        Controller().SetMode(c.mode);
        // The mode being replaced is still there until the frame ends, so the count of one holds
        // only after this step.
        Step();
        ASSERT_EQ(ModeComponents(), 1) << "exactly one mode component";
        ASSERT_NE(Current(), nullptr);
        // Applied to the dereferenced pointer, typeid gives the class of the actual object and not
        // of the base.
        EXPECT_EQ(engine::ClassRegistry::Find(typeid(*Current()))->name, c.className);
        EXPECT_EQ(Current()->Number(), c.mode);
        EXPECT_EQ(Clock().realClock, c.timeOfDay < 0);
        EXPECT_EQ(Clock().timeOfDay, c.timeOfDay < 0 ? 7 : c.timeOfDay);

        // Cleared just before the jump, so only the level start of this row is counted.
        applied = 0;
        JumpTo(4);
        EXPECT_EQ(applied, 1);
        EXPECT_EQ(Changes(ModeSettings::Current()), c.changes);
        // 73 frames of a tenth of a second make the 7.3 s that the table's 7300 ms stands for.
        Play(73);
        if (GameMode::IsDelivery(c.mode)) {
            GameEvents::RaiseObjectDelivered(nullptr);
            GameEvents::RaiseObjectDelivered(nullptr);
        }
        Levels().CompleteLevel();
        if (c.mode > 0) {
            // 7.3 s and the frame of the load; deliveries count instead of time.
            const int kept = Progress().Levels[3].Results[c.mode - 1];
            // Results has no place for story mode, so mode 1 uses index 0 and mode 20 index 19;
            // level 4 is likewise Levels[3]. Times may exceed 7300 by up to 20 ms for the frame
            // that JumpTo steps, but deliveries must be exactly 2.
            EXPECT_GE(kept, c.resultAfter7s);
            EXPECT_LE(kept, c.resultAfter7s == 2 ? 2 : c.resultAfter7s + 20);
        }
        // Outside the levels nothing of the level changes, but the timer restarts.
        JumpTo(kInterstitial);
        EXPECT_EQ(Changes(ModeSettings::Current()), c.mode == 0    ? ""
                                                    : c.mode == 19 ? ""
                                                                   : "dialogues-off")
            << "interstitial";
        // The countdown only runs in levels; greyscale does nothing outside them.
        if (c.mode != 16 && c.mode != 19) {
            // JumpTo steps one frame after the load, so a restarted timer holds no more than that
            // frame.
            EXPECT_LE(Current()->Timer, kFrame + 1e-4) << "restarted at the load";
        }
        // Without this the clock would still stand when the next row plays its 7.3 s.
        GameEvents::RaiseResetRequested(false); // the completion paused the clock
    }
}

TEST_F(Modes, TheTimerTextTruncatesAndTheResultRoundsDown) {
    Controller().SetMode(1);
    Step();
    JumpTo(2);
    // 75.9 s is one minute and 15.9 s. The text drops the fraction and shows 1:15, while the
    // milliseconds keep it as 75900.
    Current()->Timer = 75.9f;
    EXPECT_EQ(Current()->GetTimeText(), "1:15");
    EXPECT_EQ(Current()->GetTimeMs(), 75900);
    Current()->Timer = 0.9999f;
    EXPECT_EQ(Current()->GetTimeMs(), 999) << "never rounded up";
    Controller().SetMode(0);
    Step();
    // Two seconds pass in story mode, yet its text stays empty and its time zero.
    Play(20);
    EXPECT_EQ(Current()->GetTimeText(), "");
    EXPECT_EQ(Current()->GetTimeMs(), 0);
}

TEST_F(Modes, KeepingTheBestResultPerModeRanksDeliveriesHigherFirst) {
    JumpTo(6);
    // Mode 1 finishes in 30, 20 and then 25 s: 20 replaces 30, and 25 must not replace 20. Mode 3
    // has its own place, so its 50 s stand beside them.
    for (const auto& [mode, seconds] : {std::pair{1, 30.0f}, {1, 20.0f}, {1, 25.0f}, {3, 50.0f}}) {
        Controller().SetMode(mode);
        Step();
        // Set after the step and read by CompleteLevel before another frame, so the stored times
        // are exact.
        Current()->Timer = seconds;
        Levels().CompleteLevel();
    }
    EXPECT_EQ(Progress().Levels[5].Results[0], 20000);
    EXPECT_EQ(Progress().Levels[5].Results[2], 50000);
    // For deliveries the larger number wins: 5 replaces 3, and the later 4 changes nothing. The
    // rounds do not add up, since a fresh mode component counts from zero.
    for (int count : {3, 5, 4}) {
        Controller().SetMode(13);
        Step();
        JumpTo(6);
        for (int i = 0; i < count; ++i)
            GameEvents::RaiseObjectDelivered(nullptr);
        Levels().CompleteLevel();
    }
    EXPECT_EQ(Progress().Levels[5].Results[12], 5);
}

TEST_F(Modes, OnTheReturnSceneTheModeGoesAndTheClockFollowsTheDeviceExceptInGreyscale) {
    for (int mode : {2, 19, 0}) {
        SCOPED_TRACE(mode);
        Controller().SetMode(mode);
        Step();
        JumpTo(5);
        // Both values are the opposite of what mode 2 is expected to leave, so a clock that was
        // not touched can be told from one that was set.
        Clock().realClock = false;
        Clock().timeOfDay = 1;
        JumpTo(kEnding);
        // A mode that removes itself is gone once this frame has ended.
        Step();
        EXPECT_EQ(ModeComponents(), mode == 19 ? 1 : 0);
        EXPECT_EQ(Clock().realClock, mode == 2) << "story mode only removes itself";
        EXPECT_EQ(Clock().timeOfDay, mode == 2 ? 0 : 1) << "story mode leaves the time of day alone";
        EXPECT_EQ(Controller().Mode, mode) << "the number stays until the next SetMode";
    }
}

TEST_F(Modes, SwitchingReplacesTheComponentAndLeavesNoHandlerBehind) {
    Controller().SetMode(13);
    Step();
    // Setting the number already in force still replaces the component, which the restarted timer
    // shows.
    Controller().SetMode(13);
    Step();
    EXPECT_EQ(ModeComponents(), 1);
    EXPECT_LE(Current()->Timer, kFrame + 1e-4) << "a fresh component";
    Controller().SetMode(1);
    Step();
    ASSERT_EQ(ModeComponents(), 1);
    JumpTo(3);
    // Only mode 1 hears the scene load and a knock-down: no delivery run ends the level.
    GameEvents::RaiseObjectDelivered(nullptr);
    // Had a handler of the delivery mode stayed behind, this knock-down would have completed level
    // 3 and paused the game.
    GameEvents::RaisePlayerDown();
    EXPECT_FALSE(Progress().Levels[2].Completed);
    EXPECT_FALSE(GameManager::IsPaused) << "no completion paused the game";

    // A number outside 0 to 20 is kept with no component.
    Controller().SetMode(21);
    Step();
    EXPECT_EQ(Controller().Mode, 21);
    EXPECT_EQ(ModeComponents(), 0);
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(Modes, WatchedHidingFollowsTheModeInForceAcrossFiveAndSix) {
    // The replaced mode is destroyed after its successor started: the flag must survive 5 to 6 and
    // 6 to 5, and go with any other successor.
    const std::pair<int, bool> steps[] = {{5, true},  {6, true}, {5, true}, {5, true},
                                          {1, false}, {6, true}, {0, false}};
    // The flag is kept on the controller and outlasts the mode component that set it. The repeated
    // 5 also covers a mode replaced by a new copy of itself.
    for (const auto& [mode, blocked] : steps) {
        Controller().SetMode(mode);
        Step();
        EXPECT_EQ(Controller().BlockHidingWhenSeen, blocked) << "after mode " << mode;
    }
    Controller().SetMode(6);
    Step();
    JumpTo(kEnding);
    Step();
    EXPECT_FALSE(Controller().BlockHidingWhenSeen) << "the mode removed itself on the return scene";
}

TEST_F(Modes, AKnockDownOrTheEmptyCountdownEndsADeliveryRunWithItsCount) {
    Controller().SetMode(16);
    Step();
    JumpTo(7);
    // The cast is valid because mode 16 is in force. The reference is used until the next SetMode,
    // since loading a level keeps the same component.
    auto& timed = static_cast<TimedDeliveryMode&>(*Current());
    EXPECT_NEAR(timed.Timer, 45.0f - kFrame, 1e-4);
    // 440 tenths are 44 s, which leaves a little under one second of the 45.
    Play(440);
    GameEvents::RaiseObjectDelivered(nullptr);
    EXPECT_EQ(timed.Timer, 45.0f) << "a delivery 44 s after the last resets the countdown";
    // 44.9 s after the delivery about 0.1 s is left, so the run is still open; the 0.2 s played
    // next take the countdown past zero.
    Play(449);
    EXPECT_FALSE(Progress().Levels[6].Completed);
    Play(2);
    EXPECT_TRUE(Progress().Levels[6].Completed);
    EXPECT_EQ(Progress().Levels[6].Results[15], 1);
    // The component switches itself off at the end of the run and is not removed, so a later level
    // start can use it again.
    EXPECT_FALSE(timed.enabled());
    EXPECT_TRUE(GameManager::IsPaused);
    GameEvents::RaiseResetRequested(false);
    JumpTo(7);
    EXPECT_TRUE(timed.enabled()) << "the next level start enables it again";

    Controller().SetMode(14);
    Step();
    JumpTo(8);
    for (int i = 0; i < 3; ++i)
        GameEvents::RaiseObjectDelivered(nullptr);
    GameEvents::RaisePlayerDown();
    EXPECT_TRUE(Progress().Levels[7].Completed) << "no reload: the run ends with its score";
    // Mode 14 keeps its result at index 13, and the score is the three deliveries made before the
    // knock-down.
    EXPECT_EQ(Progress().Levels[7].Results[13], 3);
}

TEST(DeliveryPicks, TargetsAlternateAndPlacesAreDrawnOnlyAmongThoseElsewhere) {
    EXPECT_EQ(DeliveryMode::PickNextTarget(0, -1), -1) << "no carriables: no target, no endless draw";
    // The picks may be random, so they are repeated: a single draw could be right by chance. With
    // one target there is no alternative and 0 comes again; with five and 3 as the last, any of 0,
    // 1, 2 and 4 will do.
    for (int round = 0; round < 20; ++round) {
        EXPECT_EQ(DeliveryMode::PickNextTarget(1, 0), 0);
        EXPECT_EQ(DeliveryMode::PickNextTarget(2, 0), 1);
        EXPECT_EQ(DeliveryMode::PickNextTarget(2, 1), 0);
        const int next = DeliveryMode::PickNextTarget(5, 3);
        EXPECT_TRUE(next >= 0 && next < 5 && next != 3) << next;
    }
    const engine::Vector3 here{1, 2, 0};
    const engine::Vector3 there{4, 2, 0};
    EXPECT_EQ(DeliveryMode::PickPlace({here, here, here}, here), -1) << "all share the position";
    EXPECT_EQ(DeliveryMode::PickPlace({}, here), -1);
    for (int round = 0; round < 20; ++round)
        EXPECT_EQ(DeliveryMode::PickPlace({here, there, here}, here), 1);
}

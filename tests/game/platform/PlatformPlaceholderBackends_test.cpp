// The back-ends without a platform behind them: types 4, 6 and 7.
#include "game/core/GameEvents.h"
#include "game/platform/NotImplementedException.h"
#include "game/platform/PlatformBackend4.h"
#include "game/platform/PlatformBackend6.h"
#include "game/platform/PlatformBackend7.h"
#include "game/platform/PlatformProgress.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace gloamwick {
namespace {

// The event takes a plain function here, so what it collects lives outside the fixture and must be
// cleared for each test.
std::vector<std::vector<std::string>> messages;
void NoteMessage(const std::vector<std::string>& lines) {
    messages.push_back(lines);
}

class PlaceholderBackendsTest : public testing::TestWorld {
  protected:
    PlaceholderBackendsTest() {
        messages.clear();
        GameEvents::add_MessageRequested(&NoteMessage);
    }
    // The Type7 test puts in a function that refers to one of its local variables. Leaving it in
    // place would let later callers reach a variable that no longer exists.
    ~PlaceholderBackendsTest() override {
        GameEvents::remove_MessageRequested(&NoteMessage);
        PlatformProgress::Result = previousResult_;
    }

  private:
    // Initialised with the fixture, before a test body can replace the function.
    std::function<int(int, int)> previousResult_ = PlatformProgress::Result;
};

// Each scene load adds one wait of its own, so two loads count 2. Releasing another action changes
// nothing, while a single release of MenuReset ends all the waits together.
TEST_F(PlaceholderBackendsTest, Type4WaitsForMenuResetAfterEverySceneLoad) {
    auto backend = std::make_unique<PlatformBackend4>();
    backend->Init();
    EXPECT_TRUE(backend->Initialized());
    EXPECT_EQ(backend->WaitingForMenuReset(), 0);

    GameEvents::RaiseSceneLoaded();
    GameEvents::RaiseSceneLoaded();
    EXPECT_EQ(backend->WaitingForMenuReset(), 2);
    GameEvents::RaiseActionReleased(ActionCode::Confirm);
    EXPECT_EQ(backend->WaitingForMenuReset(), 2);
    GameEvents::RaiseActionReleased(ActionCode::MenuReset);
    EXPECT_EQ(backend->WaitingForMenuReset(), 0); // both handlers saw the one release

    // Leaves one wait open on purpose, so that the back-end is destroyed while still subscribed
    // both to scene loads and to action releases.
    GameEvents::RaiseSceneLoaded();
    backend.reset(); // gone with its subscriptions: the hub must not call into it
    GameEvents::RaiseSceneLoaded();
    GameEvents::RaiseActionReleased(ActionCode::MenuReset);
}

// Of the arguments 4, 2, 1 the first is kept as Level and the last as DisplayKind. The report
// calls and the text request have nothing to check; they only must not throw, unlike
// ShowLeaderboards.
TEST_F(PlaceholderBackendsTest, Type4AnswersAsSignedInAndKeepsTheLastLeaderboard) {
    PlatformBackend4 backend;
    EXPECT_TRUE(backend.IsAuthenticated());
    EXPECT_TRUE(backend.IsReady());
    EXPECT_FALSE(backend.IsAchievementDone(AchievementId::Spotless));
    backend.ShowLeaderboard(LeaderboardId::Mode13, 4, 2, 1);
    EXPECT_EQ(backend.Level, 4);
    EXPECT_EQ(backend.DisplayKind, 1);
    backend.ReportAchievement("Spotless", AchievementId::Spotless, 1.0f);
    backend.ReportSteps(0, 1, 20, AchievementId::NightShifts);
    backend.ReportScore("Story", 5, LeaderboardId::Story);
    backend.RequestLeaderboardText(LeaderboardId::Mode03, 2);
    EXPECT_THROW(backend.ShowLeaderboards(), NotImplementedException);
}

TEST_F(PlaceholderBackendsTest, Type6ImplementsOnlyWhatKeepsTheGameGoing) {
    PlatformBackend6 backend;
    backend.Init();
    EXPECT_FALSE(backend.IsAchievementDone(AchievementId::Pack));
    backend.ReportSteps(1, 3, 20, AchievementId::DayShifts);

    // Each call is wrapped in a function so that one loop can check them all, and the name tells
    // which one failed to throw.
    const std::vector<std::pair<const char*, std::function<void()>>> unimplemented = {
        {"IsAuthenticated", [&] { backend.IsAuthenticated(); }},
        {"ReportAchievement", [&] { backend.ReportAchievement("Pack", AchievementId::Pack, 1.0f); }},
        {"ReportScore", [&] { backend.ReportScore("Story", 1, LeaderboardId::Story); }},
        {"ShowLeaderboard", [&] { backend.ShowLeaderboard(LeaderboardId::Mode01, 1, 1, 3); }},
        {"RequestLeaderboardText", [&] { backend.RequestLeaderboardText(LeaderboardId::Mode01, 1); }},
        {"ShowLeaderboards", [&] { backend.ShowLeaderboards(); }},
        {"Initialized", [&] { backend.Initialized(); }},
        {"SetInitialized", [&] { backend.SetInitialized(true); }},
        {"IsReady", [&] { backend.IsReady(); }},
    };
    for (const auto& [name, call] : unimplemented)
        EXPECT_THROW(call(), NotImplementedException) << name;

    // Starts a wait just as a scene load does for type 4: Back leaves it open and MenuReset ends
    // it.
    backend.ShowAchievements();
    EXPECT_EQ(backend.WaitingForMenuReset(), 1);
    GameEvents::RaiseActionReleased(ActionCode::Back);
    GameEvents::RaiseActionReleased(ActionCode::MenuReset);
    EXPECT_EQ(backend.WaitingForMenuReset(), 0);
}

TEST_F(PlaceholderBackendsTest, Type7AnswersWithThePlayersBestResultOfTheLevel) {
    // Level 4 (entry 3) has 61250 in mode 3 and nothing in mode 5.
    std::vector<std::pair<int, int>> asked;
    // Notes each question, so the test can also check what was looked up. A result of -1 means
    // there is none.
    PlatformProgress::Result = [&](int entry, int mode) {
        asked.emplace_back(entry, mode);
        return entry == 3 && mode == 3 ? 61250 : -1;
    };
    PlatformBackend7 backend;
    backend.ShowLeaderboard(LeaderboardId::Story, 4, 1, 3); // story mode shows nothing
    backend.ShowLeaderboard(LeaderboardId::Mode03, 4, 1, 3);
    backend.ShowLeaderboard(LeaderboardId::Mode13, 4, 2, 1);
    // The last board was shown with display kind 1, so the same 61250 now comes without the " ms"
    // that kind 3 gave it in the first message.
    backend.RequestLeaderboardText(LeaderboardId::Mode03, 4); // with the display kind last shown
    backend.RequestLeaderboardText(LeaderboardId::Mode05, 4);
    using Lines = std::vector<std::string>;
    // Story adds no message at all, while a mode without a result adds an empty one, hence four
    // messages for five calls.
    EXPECT_EQ(messages, (std::vector<Lines>{{"", "61250 ms", ""}, {}, {"", "61250", ""}, {}}));
    // Level 4 is looked up as entry 3, one less, since levels count from 1 and entries from 0.
    // Story does not even ask.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{3, 3}, {3, 13}, {3, 3}, {3, 5}}));
    EXPECT_TRUE(backend.IsAuthenticated());
    // IsAuthenticated is true before Init, but Initialized becomes true only through it.
    EXPECT_FALSE(backend.Initialized());
    backend.Init();
    EXPECT_TRUE(backend.Initialized());
}

} // namespace
} // namespace gloamwick

// The two back-ends over the engine's social API, on the scripted social platform.
#include "engine/social/FakeSocialPlatform.h"
#include "engine/social/Social.h"
#include "game/platform/GameCenterService.h"
#include "game/platform/NotImplementedException.h"
#include "game/platform/SocialService.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace gloamwick {
namespace {

using Progress = engine::FakeSocialPlatform::ProgressReport;
using Score = engine::FakeSocialPlatform::ScoreReport;

// Puts a scripted platform behind the engine's social API before a test creates its back-ends, so
// that their sign-ins and reports end up in its records.
class AchievementBackendsTest : public testing::TestWorld {
  protected:
    AchievementBackendsTest() {
        auto platform = std::make_unique<engine::FakeSocialPlatform>();
        // The pointer is taken before the move, which leaves the unique_ptr empty. The social API
        // owns the platform from then on, and the fixture only looks at it.
        fake = platform.get();
        engine::Social::SetActive(std::move(platform));
    }

    // Reports a full achievement: the fraction 1.0 arrives at the platform as 100.0 percent.
    void Report(IPlatformBackend& backend, AchievementId id) {
        backend.ReportAchievement(ToString(id), id, 1.0f);
    }

    engine::FakeSocialPlatform* fake = nullptr;
};

TEST_F(AchievementBackendsTest, ReportsBeforeAndDuringTheSignInAreSentOnceItCompletes) {
    // The sign-in stays unanswered until FinishSignIn, which opens a window of several frames for
    // reports to pile up.
    fake->HoldSignIn();
    GameCenterService backend;
    backend.Init();
    EXPECT_EQ(fake->completionBanner(), true);

    Report(backend, AchievementId::NewLook); // before the first frame of the sign-in
    Step();
    Report(backend, AchievementId::Spotless); // while it is under way
    // Must not add a second entry: three reports go in, and two come out after the sign-in.
    Report(backend, AchievementId::NewLook);  // the same achievement again
    backend.ReportScore("Mode03", 61250, LeaderboardId::Mode03);
    Step();
    EXPECT_TRUE(fake->progressReports().empty());
    EXPECT_TRUE(fake->scoreReports().empty());
    EXPECT_FALSE(backend.IsAuthenticated());

    fake->FinishSignIn(true);
    // Kept reports go out in the order they were made. The Game Center back-end puts "gloamwick."
    // before the names, while the other back-end sends them bare.
    EXPECT_EQ(fake->progressReports(), (std::vector<Progress>{{"gloamwick.NewLook", 100.0, true},
                                                              {"gloamwick.Spotless", 100.0, true}}));
    EXPECT_EQ(fake->scoreReports(), (std::vector<Score>{{61250, "gloamwick.Mode03", true}}));
    // The queue is empty after sending, so a further sign-in would have nothing to repeat.
    EXPECT_EQ(backend.KeptReports(), 0u);

    Report(backend, AchievementId::Seen); // after: sent at once
    EXPECT_EQ(fake->progressReports().back(), (Progress{"gloamwick.Seen", 100.0, true}));
    EXPECT_EQ(fake->progressReports().size(), 3u);
}

// One report is made before the failure and one score after it. Both must survive, since a failed
// sign-in is not the end of the session.
TEST_F(AchievementBackendsTest, AFailedSignInKeepsTheReportsForALaterSignIn) {
    fake->SetSignInResult(false);
    SocialService backend;
    backend.Init();
    Report(backend, AchievementId::FifthTry);
    Step();
    EXPECT_TRUE(log.Contains("Platform: the sign-in failed"));
    EXPECT_FALSE(backend.IsAuthenticated());
    EXPECT_FALSE(backend.IsReady());
    backend.ReportScore("Story", 900, LeaderboardId::Story);
    EXPECT_TRUE(fake->progressReports().empty());
    EXPECT_TRUE(fake->scoreReports().empty());
    EXPECT_EQ(fake->authenticateCalls(), 1); // nothing asks again

    fake->SetAuthenticated(true); // the player signs in from the system settings
    // The platform's records are read only after this call, so the test leaves open whether the
    // sign-in or this question sends the kept reports.
    EXPECT_TRUE(backend.IsReady());
    EXPECT_EQ(fake->progressReports(), (std::vector<Progress>{{"FifthTry", 100.0, true}}));
    EXPECT_EQ(fake->scoreReports(), (std::vector<Score>{{900, "Story", true}}));
}

TEST_F(AchievementBackendsTest, TheSignInLoadsTheAchievementsThatAreDone) {
    // One achievement is complete and one stands at 30 percent. Both count towards the two in the
    // log, but only the complete one is treated as done.
    fake->SetAchievements({{"gloamwick.Spotless", 100.0, true}, {"gloamwick.Deliveries", 30.0, false}});
    GameCenterService backend;
    backend.Init();
    EXPECT_FALSE(backend.IsAchievementDone(AchievementId::Spotless)); // not known before the sign-in
    Step();
    EXPECT_TRUE(log.Contains("Platform: the player is signed in"));
    EXPECT_TRUE(log.Contains("Platform: the player has 2 achievements"));
    EXPECT_TRUE(backend.IsAchievementDone(AchievementId::Spotless));
    EXPECT_FALSE(backend.IsAchievementDone(AchievementId::Deliveries));
    EXPECT_FALSE(backend.IsAchievementDone(AchievementId::LongChase));

    Report(backend, AchievementId::LongChase);
    // A successful report marks the achievement as done straight away, without loading the list
    // again.
    EXPECT_TRUE(backend.IsAchievementDone(AchievementId::LongChase));
    fake->SetReportsFail(true);
    Report(backend, AchievementId::Pack);
    // A report that the platform refused must not count as done, or the game would believe in an
    // unlock the player never got.
    EXPECT_FALSE(backend.IsAchievementDone(AchievementId::Pack));
    EXPECT_TRUE(log.Contains("Platform: the achievement report failed"));
}

TEST_F(AchievementBackendsTest, APlayerWithoutAchievementsGetsTheNoAchievementsLine) {
    SocialService backend;
    backend.Init();
    Step();
    EXPECT_TRUE(log.Contains("Platform: the player has no achievements yet"));
    // An empty list has its own wording, and the general line with a count of zero must not appear
    // beside it.
    EXPECT_FALSE(log.Contains("Platform: the player has 0"));
}

// Only the first back-end is initialised. The second still sends at once, because the sign-in
// belongs to the platform they share.
TEST_F(AchievementBackendsTest, ScoresGoToTheBoardWithOneFourPartLine) {
    GameCenterService gameCenter;
    SocialService social;
    gameCenter.Init();
    Step();
    log.Clear();
    gameCenter.ReportScore("Mode03", 123, LeaderboardId::Mode03);
    social.ReportScore("Mode03", 456, LeaderboardId::Mode03);
    EXPECT_EQ(fake->scoreReports(),
              (std::vector<Score>{{123, "gloamwick.Mode03", true}, {456, "Mode03", true}}));
    EXPECT_EQ(log.Count("Platform: reporting the score 123 to the board gloamwick.Mode03"), 1);
    EXPECT_EQ(log.Count("Platform: reporting the score 456 to the board Mode03"), 1);
    EXPECT_EQ(log.Count("Platform: score reported"), 2);
}

// The share is steps divided by goal, held between 0 and 100: 5 of 20 gives 25, 151 of 150 is cut
// to 100, and -3 of 10 is raised to 0. A goal of zero sends nothing and is logged, which avoids
// dividing by it.
TEST_F(AchievementBackendsTest, CountedAchievementsAreSentAsTheShareOfTheGoal) {
    GameCenterService gameCenter;
    SocialService social;
    gameCenter.Init();
    Step();
    gameCenter.ReportSteps(0, 5, 20, AchievementId::NightShifts);
    social.ReportSteps(8, 151, 150, AchievementId::Deliveries);
    social.ReportSteps(2, -3, 10, AchievementId::Overview);
    social.ReportSteps(3, 4, 0, AchievementId::NamedGuards); // a goal of nothing cannot be reached
    EXPECT_EQ(fake->progressReports(), (std::vector<Progress>{{"gloamwick.NightShifts", 25.0, true},
                                                              {"Deliveries", 100.0, true},
                                                              {"Overview", 0.0, true}}));
    EXPECT_TRUE(log.Contains("counted achievement NamedGuards has no goal"));
    // Reaching the goal through counted steps marks the achievement as done, just like a full
    // report.
    EXPECT_TRUE(social.IsAchievementDone(AchievementId::Deliveries));
}

TEST_F(AchievementBackendsTest, ReadinessAndTheUnsupportedFlag) {
    GameCenterService gameCenter;
    SocialService social;
    // Here the two back-ends differ: this one is ready even before Init, the other only once the
    // player is signed in.
    EXPECT_TRUE(gameCenter.IsReady());
    EXPECT_FALSE(social.IsReady());
    social.Init();
    Step();
    EXPECT_TRUE(social.IsReady());
    // Neither back-end supports the flag, so reading and writing it both throw; callers have to
    // use IsReady instead.
    for (IPlatformBackend* backend : std::initializer_list<IPlatformBackend*>{&gameCenter, &social}) {
        EXPECT_THROW(backend->Initialized(), NotImplementedException);
        EXPECT_THROW(backend->SetInitialized(true), NotImplementedException);
    }
}

TEST_F(AchievementBackendsTest, TheAchievementsScreenOpensOnlyForASignedInPlayer) {
    SocialService backend;
    backend.Init();
    backend.ShowAchievements();
    // Init alone does not complete the sign-in; that takes a frame. A request made too early is
    // dropped and not opened later, as the count of one at the end shows.
    EXPECT_EQ(fake->achievementsScreenCount(), 0);
    Step();
    backend.ShowAchievements();
    EXPECT_EQ(fake->achievementsScreenCount(), 1);
}

TEST_F(AchievementBackendsTest, ABackEndThatIsGoneBeforeTheSignInAnswersIsLeftAlone) {
    {
        // The inner scope destroys the back-end while its sign-in is pending and a report is still
        // waiting.
        GameCenterService backend;
        backend.Init();
        Report(backend, AchievementId::NewLook);
    }
    // The sign-in completes in this frame and must not reach into the destroyed back-end. The
    // sign-in line is still logged, but the waiting report went with its owner.
    Step();
    EXPECT_TRUE(log.Contains("Platform: the player is signed in"));
    EXPECT_TRUE(fake->progressReports().empty());
}

} // namespace
} // namespace gloamwick

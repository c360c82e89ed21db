// The leaderboard answers of the two back-ends over the engine's social API, on the desktop's local
// platform: the player's best score of the mode's board, ranked and shown as the board's row says,
// the same message the results screen gets from the back-end without a platform.
#include "engine/social/LocalSocialPlatform.h"
#include "engine/social/Social.h"
#include "game/core/GameEvents.h"
#include "game/platform/GameCenterService.h"
#include "game/platform/SocialService.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace gloamwick {
namespace {

namespace fs = std::filesystem;
using Message = std::vector<std::string>;

std::vector<Message> messages;
void NoteMessage(const Message& parts) {
    messages.push_back(parts);
}

class PlatformLeaderboardsTest : public testing::TestWorld {
  protected:
    PlatformLeaderboardsTest() {
        messages.clear();
        folder_ =
            fs::temp_directory_path() / ("gloamwick-boards-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        engine::Social::SetActive(std::make_unique<engine::LocalSocialPlatform>(folder_));
        GameEvents::add_MessageRequested(&NoteMessage);
    }
    ~PlatformLeaderboardsTest() override {
        GameEvents::remove_MessageRequested(&NoteMessage);
        fs::remove_all(folder_);
    }

    // What one request answers, once the platform had its frames.
    template <class Backend> Message Ask(Backend& backend, LeaderboardId mode) {
        messages.clear();
        backend.ShowLeaderboard(mode, 4, 0, 0);
        Step(2);
        EXPECT_EQ(messages.size(), 1u);
        return messages.empty() ? Message{"no answer"} : messages.back();
    }

  private:
    fs::path folder_;
};

TEST_F(PlatformLeaderboardsTest, EachBackEndAnswersWithTheBestScoreOfItsOwnBoard) {
    GameCenterService center;
    center.Init();
    Step(2);
    ASSERT_TRUE(center.IsAuthenticated());
    // A time: the lowest is the best; a count: the highest.
    center.ReportScore("Mode03", 61250, LeaderboardId::Mode03);
    center.ReportScore("Mode03", 58000, LeaderboardId::Mode03);
    center.ReportScore("Mode03", 70000, LeaderboardId::Mode03);
    center.ReportScore("Mode13", 12, LeaderboardId::Mode13);
    center.ReportScore("Mode13", 31, LeaderboardId::Mode13);
    Step(2);
    EXPECT_EQ(Ask(center, LeaderboardId::Mode03), (Message{"", "58000 ms", ""}));
    EXPECT_EQ(Ask(center, LeaderboardId::Mode13), (Message{"", "31", ""}));
    EXPECT_EQ(Ask(center, LeaderboardId::Mode05), Message{}) << "no score yet: an empty answer";

    // The other back-end reads the bare board names, which the scores above were not sent under.
    SocialService social;
    social.Init();
    Step(2);
    EXPECT_EQ(Ask(social, LeaderboardId::Mode03), Message{});
    social.ReportScore("Mode03", 64000, LeaderboardId::Mode03);
    Step(2);
    EXPECT_EQ(Ask(social, LeaderboardId::Mode03), (Message{"", "64000 ms", ""}));
}

TEST_F(PlatformLeaderboardsTest, StoryModeHasNoBoardAndAGoneBackEndRaisesNothing) {
    auto center = std::make_unique<GameCenterService>();
    center->Init();
    Step(2);
    center->ShowLeaderboard(LeaderboardId::Story, -1, 1, 3);
    Step(2);
    EXPECT_TRUE(messages.empty());

    center->RequestLeaderboardText(LeaderboardId::Mode03, 4);
    center.reset(); // the answer comes after the back-end is gone
    Step(2);
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace gloamwick

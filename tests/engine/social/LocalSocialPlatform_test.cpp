/*
 * Runs the local social platform against a scratch folder on the real disk: signing in, reporting
 * achievements and scores, saving them, and coping with a state file that is damaged or cannot be
 * written. Requests go through the static Social functions to the platform last installed, and the
 * tests look at the callbacks' answers after a Step. The usual order is therefore install, sign
 * in, report, step, check. Resetting the engine and installing again over the same folder plays a
 * restart, with the state file carrying the data across.
 */
#include "engine/content/Application.h"
#include "engine/social/GameCenterPlatform.h"
#include "engine/social/LocalSocialPlatform.h"
#include "engine/social/Social.h"
#include "engine/social/SocialCallbacks.h"
#include "tests/support/TestWorld.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::Achievement;
using engine::LocalSocialPlatform;
using engine::Social;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    // A file that cannot be opened gives an empty string, the same as an empty file.
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& file, const std::string& text) {
    // The temporary stream dies at the end of the statement, so the file is flushed and closed
    // before the caller goes on. Earlier content is replaced.
    std::ofstream(file, std::ios::binary) << text;
}

class LocalSocialPlatformTest : public gloamwick::testing::TestWorld {
  protected:
    LocalSocialPlatformTest() {
        // The process id and the test's name keep runs and tests going on side by side out of each
        // other's folder.
        folder =
            fs::temp_directory_path() / ("gloamwick-social-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by a run that died may already have this
        // name.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // This also works when a test has put a plain file in the folder's place, and it removes links
    // without following them.
    ~LocalSocialPlatformTest() override { fs::remove_all(folder); }

    // Installs a local platform over the folder, as a new run of the game would.
    LocalSocialPlatform& Install() {
        auto platform = std::make_unique<LocalSocialPlatform>(folder);
        // Taken before the move, which empties the pointer; the object itself stays where it is.
        auto& local = *platform;
        Social::SetActive(std::move(platform));
        return local;
    }

    bool SignIn() {
        // An answer that does not come within the Step counts as a failed sign-in. The callback
        // writes to this local, so it must not run after the return.
        bool answer = false;
        Social::localUser().Authenticate([&](bool success) { answer = success; });
        Step();
        return answer;
    }

    std::vector<Achievement> Load() {
        // Empty both when nothing is stored and when no answer came, so callers that expect an
        // empty list cannot tell the two apart.
        std::vector<Achievement> loaded;
        Social::LoadAchievements([&](std::vector<Achievement> list) { loaded = std::move(list); });
        Step();
        return loaded;
    }

    std::vector<std::int64_t> Scores(const std::string& board) {
        // The -1 stays if no answer comes, so an empty result really is an empty list that was
        // delivered.
        std::vector<std::int64_t> loaded{-1};
        Social::LoadScores(board, [&](std::vector<std::int64_t> list) { loaded = std::move(list); });
        Step();
        return loaded;
    }
    fs::path folder;
};

TEST_F(LocalSocialPlatformTest, SignsInOneFrameAfterAsking) {
    Install();
    std::vector<bool> answers;
    Social::localUser().Authenticate([&](bool success) { answers.push_back(success); });
    // Asked again while the first request is still waiting: each callback gets its own answer.
    Social::localUser().Authenticate([&](bool success) { answers.push_back(success); });
    EXPECT_FALSE(Social::localUser().authenticated());
    EXPECT_TRUE(answers.empty());

    Step();
    EXPECT_TRUE(Social::localUser().authenticated());
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

TEST_F(LocalSocialPlatformTest, KeepsTheStateInTheUserFolderAcrossARestartAndReadsTheScoresBack) {
    Install();
    ASSERT_TRUE(SignIn());
    std::vector<bool> answers;
    auto record = [&](bool success) { answers.push_back(success); };
    Social::ReportProgress("Spotless", 100.0, record);
    Social::ReportProgress("Deliveries", 40.0, record);
    Social::ReportScore(61250, "Mode03", record);
    Social::ReportScore(58000, "Mode03", record);
    Step();
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true}));
    EXPECT_FALSE(fs::exists(folder / "social.json.tmp"));

    engine::Engine::Reset(); // the game quits; the next run starts from the file
    Install();
    ASSERT_TRUE(SignIn());
    EXPECT_EQ(Load(), (std::vector<Achievement>{{"Deliveries", 40.0, false}, {"Spotless", 100.0, true}}));
    const std::string text = ReadFile(folder / "social.json");
    EXPECT_NE(text.find("61250"), std::string::npos);
    EXPECT_NE(text.find("58000"), std::string::npos);
    EXPECT_EQ(Scores("Mode03"), (std::vector<std::int64_t>{61250, 58000}))
        << "read back in the order reported";
    EXPECT_TRUE(Scores("Mode13").empty()) << "a board without scores";

    engine::Engine::Reset();
    Install(); // not signed in: nothing to read
    EXPECT_TRUE(Scores("Mode03").empty());
}

TEST_F(LocalSocialPlatformTest, ByDefaultItKeepsTheStateInThePlayersDataFolder) {
    engine::Application::SetPersistentDataPath(folder.string());
    EXPECT_EQ(LocalSocialPlatform().stateFile(), folder / "social.json");
    // The path is static and outlives the test, so it must stop naming a folder the fixture is
    // about to delete.
    engine::Application::SetPersistentDataPath("");
}

TEST_F(LocalSocialPlatformTest, ProgressNeverGoesBackAndTheBannerShowsOnceOnCompletion) {
    auto& local = Install();
    // The switch is set through GameCenterPlatform, although the platform under test is the local
    // one.
    engine::GameCenterPlatform::ShowDefaultAchievementCompletionBanner(true);
    ASSERT_TRUE(SignIn());
    Social::ReportProgress("Chases", 60.0, nullptr);
    // 20 is below the 60 already held, so 60 stays.
    Social::ReportProgress("Chases", 20.0, nullptr);
    EXPECT_EQ(Load(), (std::vector<Achievement>{{"Chases", 60.0, false}}));

    // 250 is held at 100 and completes the achievement. The second report finds it complete
    // already, which is why the banner list has one entry and not two.
    Social::ReportProgress("Chases", 250.0, nullptr);
    Social::ReportProgress("Chases", 100.0, nullptr);
    EXPECT_EQ(Load(), (std::vector<Achievement>{{"Chases", 100.0, true}}));
    EXPECT_EQ(local.completionBanners(), (std::vector<std::string>{"Chases"}));
    EXPECT_TRUE(log.Contains("achievement completed: Chases"));
}

TEST_F(LocalSocialPlatformTest, RefusesReportsWhileSignedOutAndReportsItCannotKeep) {
    Install();
    std::vector<bool> answers;
    auto record = [&](bool success) { answers.push_back(success); };
    Social::ReportProgress("Spotless", 100.0, record);
    Social::ReportScore(10, "Story", record);
    Step();
    // A refused report is still answered, with false, and leaves no file behind.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(fs::exists(folder / "social.json"));

    ASSERT_TRUE(SignIn());
    answers.clear();
    // Signed in now, so it is the arguments that are refused: a progress that is not a number or
    // is negative, and an empty name. Too much progress is different, being cut to 100 instead.
    Social::ReportProgress("Spotless", std::nan(""), record);
    Social::ReportProgress("Spotless", -1.0, record);
    Social::ReportProgress("", 100.0, record);
    Social::ReportScore(10, "", record);
    Step();
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(Load().empty());
}

TEST_F(LocalSocialPlatformTest, AReportThatCannotBeWrittenFailsAndIsNotKept) {
    // The user folder is taken by a plain file: nothing can be written below it.
    fs::remove_all(folder);
    WriteFile(folder, "not a folder");
    Install();
    ASSERT_TRUE(SignIn());
    // Starts true, so the false below must have come from the callback.
    bool answer = true;
    Social::ReportProgress("Spotless", 100.0, [&](bool success) { answer = success; });
    Step();
    EXPECT_FALSE(answer);
    // The failed save must not leave the achievement in memory either, or the game would show
    // progress that is lost at the next start.
    EXPECT_TRUE(Load().empty());
    EXPECT_TRUE(log.Contains("cannot create the folder"));
}

TEST_F(LocalSocialPlatformTest, MovesAnUnreadableStateFileAsideAndStartsEmpty) {
    // Each pair is a file's text and a part of the message it must log. The message leads to the
    // faulty value, with list places counted from 0: in [1, 2.5] the fault is at [1]. A stored 150
    // makes the file unreadable, while a reported 250 is merely cut to 100.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"version\": 1, \"achievements\": {\"A\": 100", "not valid JSON"},
        {"", "not valid JSON"},
        {"[1, 2]", "expected a JSON object at the top"},
        {"{\"version\": 2, \"achievements\": {}, \"scores\": {}}", "\"version\": expected 1"},
        {"{\"achievements\": {}, \"scores\": {}}", "\"version\": missing"},
        {"{\"version\": 1, \"achievements\": {\"A\": 150}}", "\"achievements\".\"A\": expected a percentage"},
        {"{\"version\": 1, \"scores\": {\"Story\": [1, 2.5]}}",
         "\"scores\".\"Story\"[1]: expected a whole number"},
        {"{\"version\": 1, \"friends\": []}", "\"friends\": unknown key"},
        // Once the JSON library's own error, which left the sign-in unanswered.
        {"{\"version\": 1, \"achievements\": {\"A\": 1e400}}", "not valid JSON"},
        // Once read as -1 and written back so.
        {"{\"version\": 1, \"scores\": {\"Story\": [18446744073709551615]}}",
         "\"scores\".\"Story\"[0]: expected a whole number"},
    };
    int n = 0;
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(text);
        engine::Engine::Reset();
        // Without this, a message from an earlier case could satisfy the checks below.
        log.Clear();
        WriteFile(folder / "social.json", text);
        Install();
        ASSERT_TRUE(SignIn());
        EXPECT_TRUE(Load().empty());

        // The folder is kept between cases, so each file moved aside needs a free name: the first
        // gets no number, the second -2, the third -3.
        const fs::path aside =
            folder / (n == 0 ? "social.json.unreadable" : "social.json.unreadable-" + std::to_string(n + 1));
        // The text is kept byte for byte, so nothing the player had is lost.
        EXPECT_EQ(ReadFile(aside), text);
        EXPECT_FALSE(fs::exists(folder / "social.json"));
        EXPECT_TRUE(log.Contains(problem))
            << "logged: " << (log.lines().empty() ? "" : log.lines().back().text);
        EXPECT_TRUE(log.Contains((folder / "social.json").string()));
        EXPECT_TRUE(log.Contains(aside.string()));
        ++n;
    }
}

TEST_F(LocalSocialPlatformTest, AStateFileThatIsNotARegularFileIsMovedAsideWithoutWaiting) {
    // A pipe would block the sign-in for ever; a link to /dev/zero would read until memory runs out.
    fs::create_directories(folder);
    fs::create_symlink("/dev/zero", folder / "social.json");
    Install();
    ASSERT_TRUE(SignIn());
    EXPECT_TRUE(log.Contains("not a regular file"));
    // Asks about the link itself; the link was moved, not the device it points to.
    EXPECT_TRUE(fs::is_symlink(folder / "social.json.unreadable"));
    // The name is free again because the link was moved away. mkfifo returns 0 when it has made
    // the pipe.
    ASSERT_EQ(::mkfifo((folder / "social.json").c_str(), 0600), 0);
    engine::Engine::Reset();
    Install();
    ASSERT_TRUE(SignIn());
    // The link holds the plain name, so the pipe gets -2. Asking whether it exists does not open
    // it and so cannot block.
    EXPECT_TRUE(fs::exists(folder / "social.json.unreadable-2"));
}

TEST_F(LocalSocialPlatformTest, ATemporaryFileOfACrashedSaveIsRemovedAtTheNextStart) {
    WriteFile(folder / "social.json.tmp-Ab12Cd", "{\"version\": 1, \"achi");
    Install();
    ASSERT_TRUE(SignIn());
    EXPECT_FALSE(fs::exists(folder / "social.json.tmp-Ab12Cd"));
}

TEST_F(LocalSocialPlatformTest, AnswersOfAPlatformThatIsGoneAreNotDelivered) {
    Install();
    bool called = false;
    Social::localUser().Authenticate([&](bool) { called = true; });
    // The platform goes while its answer is still waiting for the next Step.
    Social::SetActive(nullptr);
    Step();
    EXPECT_FALSE(called);
    // The dropped answer must also leave the count, not just stay silent.
    EXPECT_EQ(engine::SocialCallbacks::Pending(), 0);
}

TEST_F(LocalSocialPlatformTest, WithoutAPlatformEverythingFails) {
    std::vector<bool> answers;
    Social::localUser().Authenticate([&](bool success) { answers.push_back(success); });
    Social::ReportProgress("Spotless", 100.0, [&](bool success) { answers.push_back(success); });
    Step();
    // With no platform the callbacks are still called, so a caller waiting for an answer is not
    // left hanging.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(Social::localUser().authenticated());
}

} // namespace

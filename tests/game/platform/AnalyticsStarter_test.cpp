/*
 * Runs AnalyticsStarter in a small scene and compares what reached AnalyticsSdk and the log with
 * what the settings file holds. The first test uses the game's own content; the second points the
 * content root, which the whole process shares, at a scratch folder holding one faulty settings
 * text after another. The last test needs no scene and checks only how a key is shortened for
 * display.
 */
#include "engine/content/ContentFolder.h"
#include "game/platform/AnalyticsSdk.h"
#include "game/platform/AnalyticsSettings.h"
#include "game/platform/AnalyticsStarter.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace gloamwick {
namespace {

namespace fs = std::filesystem;
using Call = AnalyticsSdk::Call;

class AnalyticsStarterTest : public testing::TestWorld {
  protected:
    // The root has to go back to the shipped content before the scratch folder is deleted, or
    // later tests in this process would load from a folder that is gone.
    ~AnalyticsStarterTest() override {
        engine::ContentFolder::SetRoot(shippedContent);
        if (!scratch.empty()) fs::remove_all(scratch);
    }

    // A content folder of its own whose analytics settings are `text`.
    void UseSettings(const std::string& text) {
        scratch = fs::temp_directory_path() / ("gloamwick-analytics-" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch / "config");
        // An empty text writes no file at all, which is how the "no such file" case comes about.
        if (!text.empty()) std::ofstream(scratch / "config" / "analytics.json") << text;
        engine::ContentFolder::SetRoot(scratch);
    }

    void StartScene() {
        Make("Analytics")->AddComponent<AnalyticsStarter>();
        Step(3);
    }

    // Read while the fixture is being built, so it holds the shipped root before UseSettings can
    // change it.
    fs::path shippedContent = engine::ContentFolder::root();
    fs::path scratch;
};

TEST_F(AnalyticsStarterTest, StartsOnceWithTheConfiguredKeyAndChannel) {
    const AnalyticsSettings settings = AnalyticsSettings::Load(); // the game's own content
    // Searching for an empty key would match every log line, so the check at the end needs a real
    // one.
    ASSERT_FALSE(settings.AppKey.empty());
    StartScene();

    EXPECT_EQ(AnalyticsSdk::Calls(),
              (std::vector<Call>{{"SetWrapperTypeAndVersion", {"Cpp", "1.0"}},
                                 {"UMCommonSetAppkeyAndChannel", {settings.AppKey, settings.Channel}},
                                 {"SetScenarioType", {}}}));
    const auto lines = log.lines();
    ASSERT_EQ(log.Count("Analytics:"), 1);
    EXPECT_TRUE(log.Contains(settings.Channel));
    for (const auto& line : lines)
        EXPECT_EQ(line.text.find(settings.AppKey), std::string::npos) << line.text;
}

TEST_F(AnalyticsStarterTest, SettingsThatCannotBeUsedAreNamedAndNothingStarts) {
    // In the third case "Appkey" differs from "AppKey" only in the case of one letter and still
    // counts as missing, so member names are matched exactly. In the fourth the key is usable, but
    // a number is no channel.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "config/analytics.json: no such file"},
        {"{\"AppKey\": \"abc\", ", "config/analytics.json: JSON parse error"},
        {"{\"Appkey\": \"0123456789abcdef\", \"Channel\": \"Store\"}",
         "config/analytics.json: AppKey: expected a non-empty text"},
        {"{\"AppKey\": \"0123456789abcdef\", \"Channel\": 7}",
         "config/analytics.json: Channel: expected a non-empty text"},
    };
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(text);
        engine::Engine::Reset();
        // Without this, a message left by an earlier case could satisfy the check of a later one.
        log.Clear();
        UseSettings(text);
        StartScene();
        EXPECT_TRUE(AnalyticsSdk::Calls().empty());
        EXPECT_TRUE(log.Contains("Analytics: not started: " + problem));
    }
}

TEST_F(AnalyticsStarterTest, TheLogShowsTooLittleOfAKeyToUseIt) {
    // Only a long key shows its first four characters. For "short" those four would give away
    // nearly all of it, so just the length is shown.
    EXPECT_EQ(AnalyticsSdk::Shortened("5c3e9a17f2b84d06a1e7c4b9"), "5c3e**** (24 characters)");
    EXPECT_EQ(AnalyticsSdk::Shortened("short"), "**** (5 characters)");
}

} // namespace
} // namespace gloamwick

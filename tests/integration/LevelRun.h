#pragma once
// Playing the game's levels from the boot with scripted input, as a player would: `LevelRun` starts
// the game on a fresh user folder up to the menus; `LevelDriver` (tests/support/LevelDriver.h)
// finishes a level through the game's own input actions.
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/content/Application.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/DeviceClock.h"
#include "engine/content/SystemLanguage.h"
#include "engine/math/Random.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/sdl/Screenshots.h"
#include "engine/social/ISocialPlatform.h"
#include "engine/social/Social.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/PromotionSettings.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/RunLoop.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ProgressRecord.h"
#include "tests/support/LevelDriver.h"
#include "tests/support/ScriptedInput.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace gloamwick::testing {

namespace fs = std::filesystem;

// A platform account that is never signed in: the level end tells so and goes on. Made with true, it
// is always signed in, and the level end reports the run's time.
class OfflinePlatform final : public engine::ISocialPlatform {
  public:
    // `sent` hears each achievement the game reports, by its identifier.
    explicit OfflinePlatform(bool signedIn = false, std::function<void(const std::string&)> sent = {})
        : signedIn_(signedIn), sent_(std::move(sent)) {}
    void Authenticate(std::function<void(bool)> callback) override { callback(signedIn_); }
    bool authenticated() const override { return signedIn_; }
    void ReportProgress(const std::string& id, double, std::function<void(bool)> callback) override {
        if (sent_) sent_(id);
        callback(signedIn_);
    }
    void ReportScore(std::int64_t, const std::string&, std::function<void(bool)> callback) override {
        callback(signedIn_);
    }
    void LoadAchievements(std::function<void(std::vector<engine::Achievement>)> callback) override {
        callback({});
    }
    void ShowAchievementsUI() override {}
    void ShowDefaultAchievementCompletionBanner(bool) override {}

  private:
    bool signedIn_;
    std::function<void(const std::string&)> sent_;
};

// Where the runs leave their pictures: $GLOAMWICK_ARTEFACTS, by default /tmp/gloamwick-artefacts.
inline fs::path ArtefactDir() {
    const char* dir = std::getenv("GLOAMWICK_ARTEFACTS");
    const fs::path path = dir != nullptr ? fs::path(dir) : fs::temp_directory_path() / "gloamwick-artefacts";
    fs::create_directories(path);
    return path;
}

class LevelRun : public ::testing::Test {
  public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kMenuScene = 33;
    static constexpr int kSeed = 20261219;

  protected:
    LevelRun() {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        userDir_ = fs::temp_directory_path() / ("gloamwick-levels-" + std::to_string(stamp));
        engine::Debug::SetConsoleLevel(engine::LogType::Error);
        engine::Application::SetPersistentDataPath(userDir_.string());
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
        engine::ContentFolder::SetRoot(fs::path(GLOAMWICK_SOURCE_DIR) / "content");
        farrowgate::PromotionSettings::Install(farrowgate::PromotionSettings{});
        // The story follows the device's hour, and some levels post other guards by night: the runs
        // play at noon whatever the machine's clock says (a test after the night sets its own hour).
        engine::DeviceClock::SetHourOverride(12);
    }
    ~LevelRun() override {
        input_.reset();
        engine::Engine::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::ContentFolder::SetRoot(previousContent_);
        engine::Application::SetSystemLanguage(std::nullopt);
        engine::Application::SetPersistentDataPath("");
        engine::DeviceClock::SetOverride(std::nullopt);
        std::error_code ec;
        fs::remove_all(userDir_, ec);
    }

    // A fresh start of the game on the same user folder, up to the menus, the pad taken up there.
    void Start() {
        input_.reset();
        engine::Engine::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::Random::InitState(kSeed);
        engine::Social::SetActive(std::make_unique<OfflinePlatform>(signedIn_));
        engine::ContentFolder::LoadProject();
        input_ = std::make_unique<ScriptedInput>();
        RunLog::Get() = {};
        RunLog::Listen();
        engine::SceneManager::LoadSceneImmediate(0);
        for (int i = 0; i < 300 && ActiveScene() != kMenuScene; ++i)
            Step();
        ASSERT_EQ(ActiveScene(), kMenuScene);
        input_->Attach(1);
        Step(3);
    }

    static int ActiveScene() { return engine::SceneManager::GetActiveScene().buildIndex(); }

    // A gameplay scene loaded at once (as the level select does), a few frames on.
    void Load(int buildIndex) {
        engine::SceneManager::LoadSceneImmediate(buildIndex);
        Step(5);
        ASSERT_EQ(ActiveScene(), buildIndex);
    }
    LevelDriver Driver() {
        return LevelDriver(*input_, [this](int frames) { Step(frames); });
    }
    // The whole level framed by the camera button's overview on a 480 x 360 screen, left in the
    // artefacts as `file`; the view comes back to the player after.
    void CaptureOverview(const std::string& file) {
        const engine::Resolution screen = engine::Screen::currentResolution();
        engine::Screen::SetResolution(480, 360);
        input_->Trigger(engine::GamepadAxis::LeftTrigger, 1.0f);
        Step(50);
        engine::Screenshots::Capture((ArtefactDir() / file).string());
        input_->Trigger(engine::GamepadAxis::LeftTrigger, 0.0f);
        Step(50);
        engine::Screen::SetResolution(screen.width, screen.height);
        Step(1);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Step(kFrame);
            farrowgate::native::RunLoop::main().tick(kFrame);
            ASSERT_EQ(engine::SceneManager::lastLoadError(), "");
        }
    }

    std::unique_ptr<ScriptedInput> input_;
    bool signedIn_ = false; // whether the next Start's player is signed in to the platform
    fs::path userDir_;
    engine::LogCapture log_;

  private:
    fs::path previousContent_ = engine::ContentFolder::root();
};

} // namespace gloamwick::testing

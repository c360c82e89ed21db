/*
 * Boots the engine on the project's content for each test. Construction sets the process-wide log
 * level, paths, language and promotion settings, then resets the engine and loads the project.
 * Tests advance the game through Step, and destruction resets the engine before the content root,
 * language and data path are put back. Two fixtures alive at once would overwrite each other's
 * settings.
 */
#pragma once
// The real game started as the headless runner starts it, on an empty user folder of its own, with
// a step that also runs the promotion SDK's run loop.
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/content/Application.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneManager.h"
#include "engine/content/SystemLanguage.h"
#include "engine/social/LocalSocialPlatform.h"
#include "engine/social/Social.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/PromotionSettings.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/RunLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace gloamwick::testing {

class GameBoot : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    GameBoot() {
        // The clock's tick count keeps the folder names of successive fixtures apart, so that a
        // test doesn't find another's saved files.
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        userDir_ = std::filesystem::temp_directory_path() / ("gloamwick-game-" + std::to_string(stamp));
        engine::Debug::SetConsoleLevel(engine::LogType::Error);
        engine::Application::SetPersistentDataPath(userDir_.string());
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
        engine::ContentFolder::SetRoot(std::filesystem::path(GLOAMWICK_SOURCE_DIR) / "content");
        farrowgate::PromotionSettings::Install(farrowgate::PromotionSettings{});
        engine::Engine::Reset();
        engine::Social::SetActive(std::make_unique<engine::LocalSocialPlatform>());
        engine::ContentFolder::LoadProject();
    }
    ~GameBoot() override {
        engine::Engine::Reset();
        engine::ContentFolder::SetRoot(previousContent_);
        engine::Application::SetSystemLanguage(std::nullopt);
        engine::Application::SetPersistentDataPath("");
        // The error_code overload keeps a failed deletion from throwing out of the destructor,
        // which would end the whole test process.
        std::error_code ec;
        std::filesystem::remove_all(userDir_, ec);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Step(kFrame);
            farrowgate::native::RunLoop::main().tick(kFrame);
        }
    }

    // Steps until the scene of that build index is active (at most `frames` frames).
    bool StepUntilScene(int buildIndex, int frames = 300) {
        for (int i = 0; i < frames; ++i) {
            if (engine::SceneManager::GetActiveScene().buildIndex() == buildIndex) return true;
            Step();
        }
        // The loop looks before each step, so a scene reached by the last step is seen only here.
        return engine::SceneManager::GetActiveScene().buildIndex() == buildIndex;
    }

    std::filesystem::path userDir_;
    engine::LogCapture log;

  private:
    // Member initialisers run before the constructor's body, so this holds the root from before
    // SetRoot replaces it.
    std::filesystem::path previousContent_ = engine::ContentFolder::root();
};

} // namespace gloamwick::testing

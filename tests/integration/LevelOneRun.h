/*
 * Each test boots the engine afresh: the constructor sets the process-wide paths, language and
 * platform, loads scene 0 and steps frames until the menu scene is active, and the destructor
 * undoes this for the next test. A test then calls Play to enter the level from the menu, and
 * steers with the scripted input. Play and WalkUntil both advance time through Step, so a load
 * error in any of their frames fails the test.
 */
#pragma once
// The real game content booted headless to its menus, with a scripted pad and a fake platform
// account, and level 1 started from there in a chosen game mode. The user folder is the test's own.
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/content/Application.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneManager.h"
#include "engine/content/SystemLanguage.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/social/FakeSocialPlatform.h"
#include "engine/social/Social.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/PromotionSettings.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/RunLoop.h"
#include "game/core/GameManager.h"
#include "game/gameplay/player/PlayerController.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/StainSweep.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace gloamwick::testing {

class LevelOneRun : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kMenuScene = 33;
    static constexpr int kLevelOne = 1;

    LevelOneRun() {
        namespace fs = std::filesystem;
        // The clock count gives each fixture its own folder name, so saved progress does not pass
        // from one test to the next.
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        userDir_ = fs::temp_directory_path() / ("gloamwick-level1-run-" + std::to_string(stamp));
        engine::Debug::SetConsoleLevel(engine::LogType::Error);
        engine::Application::SetPersistentDataPath(userDir_.string());
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
        engine::ContentFolder::SetRoot(fs::path(GLOAMWICK_SOURCE_DIR) / "content");
        farrowgate::PromotionSettings::Install(farrowgate::PromotionSettings{});
        engine::Engine::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::Social::SetActive(std::make_unique<engine::FakeSocialPlatform>());
        engine::ContentFolder::LoadProject();
        input_ = std::make_unique<ScriptedInput>();
        engine::SceneManager::LoadSceneImmediate(0);
        // Gives up after 300 frames, 5 s of game time, without failing here; the scene check at
        // the top of Play then reports it.
        for (int i = 0; i < 300 && engine::SceneManager::GetActiveScene().buildIndex() != kMenuScene; ++i)
            Step();
        input_->Attach(1);
        Step(3);
    }
    ~LevelOneRun() override {
        // Released by hand because members are destroyed only after this body, which would be
        // after the engine reset.
        input_.reset();
        engine::Engine::Reset();
        engine::Time::SetTimeScale(1.0f);
        GameManager::IsPaused = false;
        engine::ContentFolder::SetRoot(previousContent_);
        engine::Application::SetSystemLanguage(std::nullopt);
        engine::Application::SetPersistentDataPath("");
        // With an error code, a folder that cannot be removed does not throw out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(userDir_, ec);
    }

    void TearDown() override {
        for (const engine::LogLine& line : log_.lines())
            EXPECT_NE(line.type, engine::LogType::Exception) << line.text;
    }

    // Level 1 in game mode `mode`, a few frames in.
    void Play(int mode) {
        // A second Play in one test needs the menu scene loaded again first.
        ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kMenuScene);
        GameManager::Instance()->SetMode(mode);
        engine::SceneManager::LoadSceneImmediate(kLevelOne);
        Step(5);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kLevelOne);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Step(kFrame);
            farrowgate::native::RunLoop::main().tick(kFrame);
            // A failed ASSERT returns from Step only; the caller carries on.
            ASSERT_EQ(engine::SceneManager::lastLoadError(), "");
        }
    }

    // Looked up on every call, so it stays right after a scene reload; a player must exist in the
    // scene.
    PlayerController& Player() { return *engine::Object::FindObjectOfType<PlayerController>(); }
    engine::Rigidbody2D& Body() { return *Player().GetComponent<engine::Rigidbody2D>(); }

    // Holds the stick at (x, y) until `done` holds or two seconds passed, then lets go.
    bool WalkUntil(float x, float y, const std::function<bool()>& done) {
        input_->Stick(x, y);
        // 120 frames of 1/60 s make the two seconds; if `done` already holds, none of them runs.
        for (int i = 0; i < 120 && !done(); ++i)
            Step();
        input_->Stick(0, 0);
        Step(2);
        // Asked again after the two frames at rest, so a condition that held only in passing
        // returns false.
        return done();
    }

    std::unique_ptr<ScriptedInput> input_;
    engine::LogCapture log_;

  private:
    std::filesystem::path userDir_;
    // This initialiser runs before the constructor's body, so it holds the root from before
    // SetRoot.
    std::filesystem::path previousContent_ = engine::ContentFolder::root();
};

} // namespace gloamwick::testing

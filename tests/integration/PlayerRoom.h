/*
 * Starts the engine afresh for a test, loads a room and gives the test the means to drive it frame
 * by frame. A test moves the stick or raises a hub event, calls Step where frames are needed, then
 * reads the player's components or HubLog. HubLog is one record for the whole process, so the
 * fixture empties it before subscribing. Construction runs no frame, which leaves a test or
 * derived fixture room to change components before they start.
 */
#pragma once
// The test room with the player from the real prefab and art, headless, for the player's integration
// tests: a fake social platform records the achievements, the hub's player events are counted, and a
// scripted controller is attached.
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/content/Application.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneManager.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/sdl/Screenshots.h"
#include "engine/social/FakeSocialPlatform.h"
#include "engine/social/LocalSocialPlatform.h"
#include "engine/social/Social.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/PromotionSettings.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/gameplay/cleaning/CleaningTool.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"
#include "game/gameplay/motion/GameDirection.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/gameplay/player/PlayerMotor.h"
#include "game/gameplay/player/PlayerStates.h"
#include "game/input/ControlsManager.h"
#include "kits/skeleton/Skeleton.h"
#include "kits/skeleton/SkeletonAnimation.h"
#include "tests/support/ScriptedInput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gloamwick::testing {

namespace fs = std::filesystem;
using engine::Vector2;

// Sixty frames make one second, so Step(30) is half a second of game time, whatever the machine's
// speed.
constexpr double kFrame = 1.0 / 60.0;

// What the player's side raised on the hub, in order.
struct HubLog {
    std::vector<float> noises;
    int downs = 0;
    int teleportsFinished = 0;
    int moveUpdates = 0;

    // One shared log, because the hub's callbacks are static functions with no object of their own
    // to write to.
    static HubLog& Get() {
        static HubLog log;
        return log;
    }
    static void Noise(engine::Object*, NoiseInfo noise) { Get().noises.push_back(noise.Radius); }
    static void Down() { ++Get().downs; }
    static void TeleportFinished() { ++Get().teleportsFinished; }
    static void MoveUpdated() { ++Get().moveUpdates; }
};

class PlayerTestRoom : public ::testing::Test {
  protected:
    explicit PlayerTestRoom(const char* room = "test-room") {
        // The clock's tick count goes into the folder's name, to keep the saved data of one test
        // apart from another's.
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        userDir_ = fs::temp_directory_path() / ("gloamwick-player-" + std::to_string(stamp));
        engine::Debug::SetConsoleLevel(engine::LogType::Error);
        engine::Application::SetPersistentDataPath(userDir_.string());
        engine::ContentFolder::SetRoot(fs::path(GLOAMWICK_TEST_DATA_DIR) / room);
        farrowgate::PromotionSettings::Install(farrowgate::PromotionSettings{});
        engine::Engine::Reset();
        input_ = std::make_unique<ScriptedInput>();
        auto social = std::make_unique<engine::FakeSocialPlatform>();
        // Taken before the move, which leaves `social` empty. The pointer does not own the
        // platform.
        social_ = social.get();
        engine::Social::SetActive(std::move(social));
        engine::ContentFolder::LoadProject();
        HubLog::Get() = {};
        // Subscribed before the scene loads, so that what is raised during loading is counted too.
        GameEvents::add_NoiseMade(&HubLog::Noise);
        GameEvents::add_PlayerDown(&HubLog::Down);
        GameEvents::add_TeleportFinished(&HubLog::TeleportFinished);
        GameEvents::add_MoveDirectionUpdated(&HubLog::MoveUpdated);
        engine::SceneManager::LoadSceneImmediate(0);
        input_->Attach(1);
    }
    ~PlayerTestRoom() override {
        input_.reset();
        engine::Engine::Reset();
        // Tests may stop time; the scale is put back so that the next one does not start frozen.
        engine::Time::SetTimeScale(1.0f);
        engine::ContentFolder::SetRoot(previousContent_);
        engine::Application::SetPersistentDataPath("");
        // With an error code a failed removal is ignored; the throwing form would end the program
        // from inside a destructor.
        std::error_code ec;
        fs::remove_all(userDir_, ec);
    }

    // Runs before the destructor, while the scene and the captured log are still there to be
    // checked.
    void TearDown() override {
        for (const engine::LogLine& line : log_.lines())
            EXPECT_NE(line.type, engine::LogType::Exception) << line.text;
        EXPECT_EQ(engine::SceneManager::lastLoadError(), "");
    }

    void Step(int frames = 1) { engine::Engine::StepFrames(frames, kFrame); }

    // Looked up on each call, because a level reload makes a new player. Do not keep the reference
    // across one; the lookup also needs a player to exist.
    PlayerController& Player() { return *engine::Object::FindObjectOfType<PlayerController>(); }
    PlayerMotor& Motor() { return *Player().GetComponent<PlayerMotor>(); }
    DirectionalSpineAnimator& Animator() { return *Player().GetComponent<DirectionalSpineAnimator>(); }
    engine::Rigidbody2D& Body() { return *Player().GetComponent<engine::Rigidbody2D>(); }
    ControlsManager& Controls() { return *engine::Object::FindObjectOfType<ControlsManager>(); }
    std::vector<Vector2> Outline() { return Player().GetComponent<engine::PolygonCollider2D>()->GetPath(0); }
    // True for State itself and for any class derived from it.
    template <class State> bool In() {
        return dynamic_cast<State*>(Player().Machine->CurrentState) != nullptr;
    }

    // The player stands still at `at`, the stick let go, his noises forgotten.
    void StandAt(Vector2 at) {
        // The order matters: letting go of the stick first keeps it from driving him off the new
        // spot, half a second lets contacts and animation settle, and the noises are cleared last
        // so that those of the move are not counted.
        input_->Stick(0, 0);
        Step(2);
        Body().SetPosition(at);
        Body().SetVelocity(Vector2(0, 0));
        Step(30);
        HubLog::Get().noises.clear();
    }

    // How often an achievement whose name contains `name` was reported complete.
    int Reported(const std::string& name) const {
        // Counts reports, not achievements: the same one reported complete twice gives 2, and
        // partial progress gives nothing.
        int count = 0;
        for (const auto& report : social_->progressReports())
            if (report.id.find(name) != std::string::npos && report.percent >= 100.0) ++count;
        return count;
    }

    std::unique_ptr<ScriptedInput> input_;
    engine::FakeSocialPlatform* social_ = nullptr;
    engine::LogCapture log_;

  private:
    fs::path userDir_;
    // Member initialisers run before the constructor's body, so this holds the root as it was
    // before SetRoot changed it.
    fs::path previousContent_ = engine::ContentFolder::root();
};

// Each axis is compared by itself, limits included, so points 0.02 apart on both axes still count
// as near.
inline bool Near(Vector2 a, Vector2 b, float tolerance = 0.02f) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

} // namespace gloamwick::testing

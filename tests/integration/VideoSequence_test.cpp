// The opening video sequence in its own content folder (tests/integration/data/video-sequence): the
// hint shows for 4 s, the three clips play in order and each tap, click or action skips one, and the
// last scene of the build list loads 1 s after the end, once, whatever is pressed meanwhile.
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneManager.h"
#include "engine/rendering/Screen.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "game/core/GameEvents.h"
#include "game/presentation/VideoSequencePlayer.h"
#include "tests/integration/ContentFolderRun.h"
#include "tests/support/ScriptedInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gloamwick::testing {
namespace {

class VideoSequence : public ContentFolderRun {
  protected:
    VideoSequence() : ContentFolderRun("video-sequence") {
        engine::Engine::Reset();
        input_ = std::make_unique<ScriptedInput>();
        engine::ContentFolder::LoadProject();
        loads_ = engine::SceneManager::sceneLoaded().Add([this](engine::Scene scene, engine::LoadSceneMode) {
            if (scene.buildIndex() == 1) ++lastSceneLoads_;
        });
    }
    ~VideoSequence() override {
        engine::SceneManager::sceneLoaded().Remove(loads_);
        input_.reset();
        engine::Engine::Reset();
        engine::Screen::SetResolution(1024, 768);
    }
    void TearDown() override {
        for (const engine::LogLine& line : log_.lines()) {
            EXPECT_NE(line.type, engine::LogType::Exception) << line.text;
            EXPECT_NE(line.type, engine::LogType::Error) << line.text;
        }
    }

    void Start() {
        engine::SceneManager::LoadSceneImmediate(0);
        Step(1);
    }
    void Step(int frames = 1) { engine::Engine::StepFrames(frames, 1.0 / 60.0); }
    void Click() {
        input_->HoldMouse();
        Step(1);
        input_->ReleaseMouse();
        Step(1);
    }
    VideoSequencePlayer& Sequence() { return *engine::Object::FindObjectOfType<VideoSequencePlayer>(); }
    engine::VideoPlayer& Player() { return *engine::Object::FindObjectOfType<engine::VideoPlayer>(); }
    std::string Playing() {
        engine::VideoPlayer& player = Player();
        return player.isPlaying() && player.clip() ? player.clip()->assetPath() : "";
    }
    bool InLastScene() { return engine::SceneManager::GetActiveScene().buildIndex() == 1; }

    std::unique_ptr<ScriptedInput> input_;
    engine::LogCapture log_;
    int lastSceneLoads_ = 0;

  private:
    int loads_ = 0;
};

TEST_F(VideoSequence, TheHintShowsForFourSecondsThenEachClipPlaysUntilItsEndOrASkip) {
    Start();
    engine::GameObject* hint = Sequence().Hint.get();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->transform()->localScale().x, 0.4f) << "a 4:3 screen gets the small hint";
    Click(); // while the hint shows: nothing
    GameEvents::RaiseActionPressed(ActionCode::Primary);
    Step(230);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(Playing(), "");
    Step(20); // 4 s and the clip's 0.1 s
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(Playing(), "video/Intro01.webm");
    EXPECT_EQ(Sequence().CurrentStep, 0);

    Click(); // a click skips exactly one clip
    Step(10);
    EXPECT_EQ(Playing(), "video/Intro02.webm");
    GameEvents::RaiseActionPressed(ActionCode::Secondary); // as does any action
    Step(10);
    EXPECT_EQ(Playing(), "video/Intro03.webm");
    Step(125); // the last clip plays to its end
    EXPECT_EQ(Playing(), "");
    EXPECT_TRUE(Sequence().IsEnding());
    // Presses during the last second are ignored: one load, not two.
    Click();
    GameEvents::RaiseActionPressed(ActionCode::Primary);
    Step(40);
    EXPECT_FALSE(InLastScene());
    Step(60);
    EXPECT_TRUE(InLastScene());
    Step(60);
    EXPECT_EQ(lastSceneLoads_, 1);
}

TEST_F(VideoSequence, AWideScreenKeepsTheHintAndTapsWhileAClipStartsSkipNothingMore) {
    engine::Screen::SetResolution(1280, 720);
    Start();
    EXPECT_EQ(Sequence().Hint->transform()->localScale().x, 1.0f);
    Step(241);
    EXPECT_EQ(Playing(), "");
    // A touch in the 0.1 s before the first clip starts would start a second clip routine.
    input_->Touch(0, 100, 100);
    Step(1);
    input_->Lift(0);
    Step(10);
    EXPECT_EQ(Playing(), "video/Intro01.webm");
    EXPECT_EQ(Sequence().CurrentStep, 0);
}

TEST_F(VideoSequence, SkipAllDuringTheSecondClipLeavesOneSecondLater) {
    Start();
    Step(250);
    GameEvents::RaiseActionPressed(ActionCode::Primary);
    Step(10);
    ASSERT_EQ(Playing(), "video/Intro02.webm");
    Sequence().SkipAll(false);
    EXPECT_EQ(Playing(), "video/Intro02.webm");
    Sequence().SkipAll(true);
    Sequence().SkipAll(true);
    EXPECT_EQ(Playing(), "");
    GameEvents::RaiseActionPressed(ActionCode::Primary);
    Step(50);
    EXPECT_FALSE(InLastScene());
    Step(30);
    EXPECT_TRUE(InLastScene());
    Step(30);
    EXPECT_EQ(lastSceneLoads_, 1);
}

TEST_F(VideoSequence, WithoutACameraTheSequenceNeverBegins) {
    engine::GameObject* loose = engine::GameObject::Create("Loose Sequence");
    loose->AddComponent<engine::VideoPlayer>();
    auto* sequence = loose->AddComponent<VideoSequencePlayer>();
    sequence->Steps = {"one"};
    Step(300);
    EXPECT_EQ(sequence->CurrentStep, 0);
    EXPECT_FALSE(sequence->IsEnding());
    std::vector<std::string> errors;
    for (const engine::LogLine& line : log_.lines())
        if (line.type == engine::LogType::Error) errors.push_back(line.text);
    EXPECT_EQ(errors, std::vector<std::string>{VideoSequencePlayer::kNoCameraError});
    log_.Clear();
}

} // namespace
} // namespace gloamwick::testing

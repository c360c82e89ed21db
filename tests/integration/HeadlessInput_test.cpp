// A headless run driven by a scripted input file: the engine steps at 60 frames a second, the
// scripted back end plays the file, and the controls raise the action events a player's presses
// would. The runner here is the input side of the headless runner, in small: reset the engine, install
// the scripted back end with the loaded script, start the first scene, step the frames.
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/content/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/input/ControlsManager.h"
#include "kits/input/TouchButtonControl.h"
#include "kits/input/TouchManager.h"
#include "kits/input/TouchStickControl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gloamwick::testing {
namespace {

const std::filesystem::path kData = GLOAMWICK_TEST_DATA_DIR;

// "frame:+code" and "frame:-code" for every action event of the run.
class ActionLog final : public engine::MonoBehaviour {
  public:
    void OnEnable() override {
        GameEvents::add_ActionPressed({this, &ActionLog::Pressed});
        GameEvents::add_ActionReleased({this, &ActionLog::Released});
        GameEvents::add_MoveDirectionUpdated({this, &ActionLog::Moved});
    }
    void OnDisable() override {
        GameEvents::remove_ActionPressed({this, &ActionLog::Pressed});
        GameEvents::remove_ActionReleased({this, &ActionLog::Released});
        GameEvents::remove_MoveDirectionUpdated({this, &ActionLog::Moved});
    }
    std::vector<std::string> events;
    std::vector<int> moveFrames;

  private:
    void Pressed(ActionCode c) { Add('+', c); }
    void Released(ActionCode c) { Add('-', c); }
    void Add(char sign, ActionCode c) {
        events.push_back(std::to_string(engine::Time::frameCount()) + ":" + sign +
                         std::to_string(static_cast<int>(c)));
    }
    void Moved() { moveFrames.push_back(engine::Time::frameCount()); }
};

// The first scene: the persistent object with the controls and their seven on-screen controls.
void BuildFirstScene() {
    engine::GameObject* game = engine::GameObject::Create("Game");
    game->AddComponent<GameManager>();
    game->AddComponent<inputkit::TouchManager>();
    game->AddComponent<ActionLog>();
    struct Control {
        const char* name;
        float x, y;
        inputkit::InputControlType target;
    };
    using inputkit::InputControlType;
    for (const Control& c :
         {Control{ControlsManager::kPopupControlName, 40, 400, InputControlType::Command},
          Control{ControlsManager::kPrimaryButtonName, 800, 100, InputControlType::Action1},
          Control{ControlsManager::kSecondaryButtonName, 900, 100, InputControlType::Action3},
          Control{ControlsManager::kRightTriggerButtonName, 700, 200, InputControlType::RightTrigger},
          Control{ControlsManager::kLeftTriggerButtonName, 800, 200, InputControlType::LeftTrigger},
          Control{ControlsManager::kFifthButtonName, 900, 200, InputControlType::Action2}}) {
        engine::GameObject* object = engine::GameObject::Create(c.name, game->transform());
        object->transform()->SetPosition(engine::Vector3(c.x, c.y, 0));
        object->AddComponent<inputkit::TouchButtonControl>()->Target = c.target;
    }
    engine::GameObject::Create(ControlsManager::kStickName, game->transform())
        ->AddComponent<inputkit::TouchStickControl>();
    game->AddComponent<ControlsManager>();
}

class HeadlessInputTest : public ::testing::Test {
  protected:
    HeadlessInputTest() {
        engine::Debug::SetConsoleLevel(engine::LogType::Error);
        engine::Engine::Reset();
    }
    ~HeadlessInputTest() override { engine::Engine::Reset(); }

    // Runs `frames` frames with the script: the first scene starts, and after its first frame (when
    // the services have started) the first level is loaded.
    ActionLog& Run(const std::filesystem::path& script, int frames) {
        engine::Engine::Reset();
        engine::InputSystem::SetBackend(
            std::make_unique<engine::ScriptedInputBackend>(engine::InputScript::Load(script)));
        engine::ProjectSettings::SetBuildScenes({});
        engine::SceneManager::AddSceneToBuild("First", BuildFirstScene);
        for (int i = 1; i < 9; ++i)
            engine::SceneManager::AddSceneToBuild("Scene " + std::to_string(i), [] {});
        engine::SceneManager::LoadSceneImmediate(0);
        engine::Engine::Step(1.0 / 60.0);
        engine::SceneManager::LoadScene(1);
        engine::Engine::StepFrames(frames - 1, 1.0 / 60.0);
        return *engine::Object::FindObjectOfType<ActionLog>();
    }
};

TEST_F(HeadlessInputTest, AScriptedRunRaisesTheActionsOfItsPresses) {
    ActionLog& log = Run(kData / "level-walk.input", 100);
    const std::vector<std::string> expected = {
        "10:+0", "10:+6", "11:-0", "11:-6", // A
        "30:+3",                            // the left trigger
        "35:+6", "36:-6",                   // A under the trigger: confirm only
        "41:-3",                            //
        "50:+4", "51:-4",                   // start
        "60:+1", "63:-1",                   // the finger on the right-trigger button
    };
    EXPECT_EQ(log.events, expected);
    EXPECT_EQ(log.moveFrames, (std::vector<int>{20, 21, 22, 23, 24, 25}));
}

TEST_F(HeadlessInputTest, ABrokenScriptIsReportedWithItsFileAndLine) {
    try {
        Run(kData / "broken.input", 10);
        FAIL() << "a broken input script must not run";
    } catch (const engine::InputScriptError& e) {
        EXPECT_EQ(std::string(e.what()), (kData / "broken.input").string() +
                                             ":3: unknown entry 'buton' (key, button, "
                                             "stick, trigger, touch, mouse or pad)");
        EXPECT_EQ(e.line(), 3);
    }
}

} // namespace
} // namespace gloamwick::testing

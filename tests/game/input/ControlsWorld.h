#pragma once
// A small game for the controls' tests: a build list of nine scenes (0 the first scene, 1 to 4
// gameplay scenes, 5 the scene after the last one, 6 the interstitial, 7 the return scene), the
// persistent object with the game manager, the touch manager and the controls manager, the seven
// on-screen controls under it, a dialogue watcher, a stand-in player, scripted input with one
// controller attached, and a record of the action events.
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/Transform.h"
#include "engine/content/SceneManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/guards/DialogueWatcher.h"
#include "game/input/ControlledPlayer.h"
#include "game/input/ControlsManager.h"
#include "kits/input/TouchButtonControl.h"
#include "kits/input/TouchManager.h"
#include "kits/input/TouchStickControl.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <vector>

namespace gloamwick::testing {

// The player as the controls see it, with its facts set by the test.
class StandInPlayer final : public engine::MonoBehaviour, public ControlledPlayer {
  public:
    bool hidden = false;
    bool carrying = false;
    bool invisible = false;
    int movingFlags = 0;
    bool IsPlayerHidden() const override { return hidden; }
    bool IsPlayerCarrying() const override { return carrying; }
    bool IsInvisible() const override { return invisible; }
    void SetInvisible(bool value) override { invisible = value; }
    void SetMovingFlag(bool moving) override { movingFlags += moving ? 1 : 0; }
};

// A component that runs the routines a test starts, as a caller starts them on itself.
class RoutineRunner final : public engine::MonoBehaviour {};

// Every action event and input-type change, in order: "+0" pressed, "-6" released, "type 1".
class HubRecorder final : public engine::MonoBehaviour {
  public:
    std::vector<std::string> events;
    int moveUpdates = 0;
    int pauses = 0;
    std::vector<bool> resets;

    void OnEnable() override {
        GameEvents::add_ActionPressed({this, &HubRecorder::Pressed});
        GameEvents::add_ActionReleased({this, &HubRecorder::Released});
        GameEvents::add_InputTypeChanged({this, &HubRecorder::TypeChanged});
        GameEvents::add_MoveDirectionUpdated({this, &HubRecorder::Moved});
        GameEvents::add_PauseRequested({this, &HubRecorder::Paused});
        GameEvents::add_ResetRequested({this, &HubRecorder::Reset});
    }
    void OnDisable() override {
        GameEvents::remove_ActionPressed({this, &HubRecorder::Pressed});
        GameEvents::remove_ActionReleased({this, &HubRecorder::Released});
        GameEvents::remove_InputTypeChanged({this, &HubRecorder::TypeChanged});
        GameEvents::remove_MoveDirectionUpdated({this, &HubRecorder::Moved});
        GameEvents::remove_PauseRequested({this, &HubRecorder::Paused});
        GameEvents::remove_ResetRequested({this, &HubRecorder::Reset});
    }
    // The events since the last call, space separated.
    std::string Take() {
        std::string joined;
        for (const std::string& e : events)
            joined += (joined.empty() ? "" : " ") + e;
        events.clear();
        return joined;
    }

  private:
    void Pressed(ActionCode code) { events.push_back("+" + std::to_string(static_cast<int>(code))); }
    void Released(ActionCode code) { events.push_back("-" + std::to_string(static_cast<int>(code))); }
    void TypeChanged(int type) { events.push_back("type " + std::to_string(type)); }
    void Moved() { ++moveUpdates; }
    void Paused() { ++pauses; }
    void Reset(bool restart) { resets.push_back(restart); }
};

class ControlsWorld : public TestWorld {
  protected:
    static constexpr int kFirstScene = 0;
    static constexpr int kLevel = 1;
    static constexpr int kAfterLastLevel = 5;
    static constexpr int kInterstitial = 6;
    static constexpr int kReturnScene = 7;

    // `names` renames the first scenes of the build list ("Scene <index>" otherwise).
    explicit ControlsWorld(std::vector<std::string> names = {}) {
        std::vector<engine::ProjectSettings::BuildScene> none;
        engine::ProjectSettings::SetBuildScenes(none);
        for (std::size_t i = 0; i < 9; ++i)
            engine::SceneManager::AddSceneToBuild(i < names.size() ? names[i] : "Scene " + std::to_string(i),
                                                  [] {});
        engine::SceneManager::LoadSceneImmediate(kFirstScene);

        game = Make("Game");
        game->AddComponent<GameManager>();
        game->AddComponent<inputkit::TouchManager>();
        recorder = game->AddComponent<HubRecorder>();
        MakeButton(ControlsManager::kPopupControlName, 40, 400);
        primary = MakeButton(ControlsManager::kPrimaryButtonName, 700, 100);
        secondary = MakeButton(ControlsManager::kSecondaryButtonName, 800, 100);
        rightTrigger = MakeButton(ControlsManager::kRightTriggerButtonName, 700, 200);
        leftTrigger = MakeButton(ControlsManager::kLeftTriggerButtonName, 800, 200);
        fifth = MakeButton(ControlsManager::kFifthButtonName, 900, 200);
        engine::GameObject* stickObject = Make(ControlsManager::kStickName, game->transform());
        stickObject->transform()->SetPosition(engine::Vector3(150, 150, 0));
        stick = stickObject->AddComponent<inputkit::TouchStickControl>();
        controls = game->AddComponent<ControlsManager>();
        runner = game->AddComponent<RoutineRunner>();
        input.Attach(1);
        Step(); // Start; the controller attaches in the first scene, where it asks for no pause
        recorder->Take();
    }

    // No engine message, coroutine or callback of the test may have failed.
    void TearDown() override {
        for (const engine::LogLine& line : log.lines())
            EXPECT_NE(line.type, engine::LogType::Exception) << line.text;
    }

    inputkit::TouchButtonControl* MakeButton(const char* name, float x, float y) {
        engine::GameObject* object = Make(name, game->transform());
        object->transform()->SetPosition(engine::Vector3(x, y, 0));
        auto* button = object->AddComponent<inputkit::TouchButtonControl>();
        button->Target = inputkit::InputControlType::Action1;
        return button;
    }

    // Loads a scene of the build list; the persistent object goes with the game. The scene has a
    // dialogue watcher and a player unless told otherwise.
    void Enter(int buildIndex, bool withWatcherAndPlayer = true) {
        engine::SceneManager::LoadSceneImmediate(buildIndex);
        if (!withWatcherAndPlayer) return;
        watcher = Make("Dialogue Watcher")->AddComponent<DialogueWatcher>();
        player = Make("Player")->AddComponent<StandInPlayer>();
    }

    // A conversation runs with this continue action (and the hub is told).
    void StartDialogue(int continueAction) {
        watcher->ContinueAction = continueAction;
        watcher->SetInDialogue(true);
        GameEvents::RaiseDialogueStarted();
    }

    void StartCoroutineOn(engine::Coroutine routine) { runner->StartCoroutine(std::move(routine)); }

    bool Shown(const inputkit::TouchControl* control) const {
        return control->enabled() && control->gameObject()->activeSelf();
    }

    // Which of the seven show, as 1 and 0: popup, primary, secondary, right trigger, left trigger,
    // fifth, stick.
    std::string Layout() const {
        const inputkit::TouchControl* all[] = {
            controls->PopupControl.get(), primary, secondary, rightTrigger, leftTrigger, fifth, stick};
        std::string shown;
        for (const inputkit::TouchControl* c : all)
            shown += Shown(c) ? '1' : '0';
        return shown;
    }

    ScriptedInput input;
    engine::GameObject* game = nullptr;
    HubRecorder* recorder = nullptr;
    ControlsManager* controls = nullptr;
    RoutineRunner* runner = nullptr;
    inputkit::TouchButtonControl* primary = nullptr;
    inputkit::TouchButtonControl* secondary = nullptr;
    inputkit::TouchButtonControl* rightTrigger = nullptr;
    inputkit::TouchButtonControl* leftTrigger = nullptr;
    inputkit::TouchButtonControl* fifth = nullptr;
    inputkit::TouchStickControl* stick = nullptr;
    DialogueWatcher* watcher = nullptr;
    StandInPlayer* player = nullptr;
};

} // namespace gloamwick::testing

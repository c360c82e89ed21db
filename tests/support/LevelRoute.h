#pragma once
// The game's playable levels and a scripted road through any of them, shared by the soak test and the
// level bench. A level joins by itself once its scene has content: the gameplay scenes of the build
// list whose file holds a level progress tracker. The road sweeps the level's stains row by row with
// the clean trigger held (StainSweepRows), then puts the player on the exit and presses the use
// button, as a player would walk there.
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneManager.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/SceneLoader.h"
#include "game/gameplay/interaction/InteractionSensor.h"
#include "game/gameplay/level/LevelProgressTracker.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/guards/GuardController.h"
#include "game/presentation/EntryMenuPage.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/StainSweep.h"

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace gloamwick::testing {

// Build indices 1 .. count - 5 are the gameplay scenes (the levels, then the extra scenes); those
// whose scene file holds a LevelProgressTracker are playable, in build order.
inline std::vector<int> PlayableLevels() {
    const std::string project = engine::ContentFolder::ReadText("project.json");
    std::vector<std::string> scenes;
    std::smatch list;
    if (std::regex_search(project, list, std::regex(R"re("scenes"\s*:\s*\[([^\]]*)\])re"))) {
        const std::string inside = list[1].str();
        const std::regex quoted(R"re("([^"]+)")re");
        for (auto it = std::sregex_iterator(inside.begin(), inside.end(), quoted);
             it != std::sregex_iterator(); ++it)
            scenes.push_back((*it)[1].str());
    }
    std::vector<int> levels;
    const int count = static_cast<int>(scenes.size());
    for (int index = 1; index <= count - 5; ++index)
        if (engine::ContentFolder::ReadText(scenes[static_cast<std::size_t>(index)])
                .find("\"LevelProgressTracker\"") != std::string::npos)
            levels.push_back(index);
    return levels;
}

class LevelRoute {
  public:
    // `step` runs one frame (the caller may time it).
    LevelRoute(ScriptedInput& input, std::function<void()> step) : input_(input), step_(std::move(step)) {}

    // From the menus into `level` in story mode: level 1 through the main menu's play entry, the
    // others as the level select loads them.
    static void StartFromTheMenus(int level) {
        if (level == 1 && MainMenu::Instance() != nullptr) {
            MainMenu::Instance()->PlayFirstLevel();
            return;
        }
        GameManager::Instance()->SetMode(GameMode::Story);
        GameManager::SceneLoader()->LoadScene(level, true, false, 0.0f, 0.0f);
    }

    static PlayerController* Player() { return engine::Object::FindObjectOfType<PlayerController>(); }
    static LevelProgressTracker* Tracker() {
        return engine::Object::FindObjectOfType<LevelProgressTracker>();
    }

    // The road teleports the player across the rooms, so the level's guards are taken off first: a
    // catch on the way would reload the level under it (the levels' own runs play against them).
    static void SendGuardsOff() {
        for (GuardController* guard : engine::Object::FindObjectsOfType<GuardController>())
            guard->gameObject()->SetActive(false);
    }

    // Sweeps the stains with the clean trigger held for `frames` frames, or until the level's goal is
    // reached when `untilGoal`. Answers the frames stepped.
    int Sweep(int frames, bool untilGoal) {
        SendGuardsOff();
        PlayerController* player = Player();
        if (player == nullptr) return 0;
        auto& body = *player->GetComponent<engine::Rigidbody2D>();
        const std::vector<SweepRow> rows = StainSweepRows();
        if (rows.empty()) return 0;
        input_.Trigger(engine::GamepadAxis::RightTrigger, 1.0f);
        std::size_t next = 0;
        bool walking = false;
        int stepped = 0;
        for (; stepped < frames; ++stepped) {
            if (untilGoal && Tracker() != nullptr && Tracker()->IsComplete) break;
            if (!walking || body.position().x >= rows[next % rows.size()].endX) {
                if (walking) ++next;
                body.SetPosition(rows[next % rows.size()].start);
                body.SetVelocity(engine::Vector2(0, 0));
                input_.Stick(1, 0);
                walking = true;
            }
            step_();
        }
        input_.Stick(0, 0);
        input_.Trigger(engine::GamepadAxis::RightTrigger, 0.0f);
        step_();
        return stepped + 1;
    }

    // The exit shows once the goal is reached: the player is put on it and presses the use button.
    // True when the exit took the press (it offered itself in the use slot).
    bool UseExit() {
        engine::GameObject* exit = nullptr;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (root->name() == "Exit") exit = root;
        SendGuardsOff();
        PlayerController* player = Player();
        if (exit == nullptr || !exit->activeSelf() || player == nullptr) return false;
        auto& body = *player->GetComponent<engine::Rigidbody2D>();
        auto* sensor = player->gameObject()->GetComponentInChildren<InteractionSensor>();
        const engine::Vector3 at = exit->transform()->position();
        body.SetPosition(engine::Vector2(at.x, at.y));
        body.SetVelocity(engine::Vector2(0, 0));
        bool offered = false;
        for (int f = 0; f < 30 && !offered; ++f) {
            step_();
            offered = sensor != nullptr && sensor->UseSlot.get() != nullptr &&
                      sensor->UseSlot->gameObject() == exit;
        }
        if (!offered) return false;
        input_.Hold(engine::GamepadButton::A);
        step_();
        input_.Release(engine::GamepadButton::A);
        step_();
        return true;
    }

  private:
    ScriptedInput& input_;
    std::function<void()> step_;
};

} // namespace gloamwick::testing

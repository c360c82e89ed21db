#pragma once
// The game's playable levels and the way into them from the menus, shared by the soak test and the
// level bench (which play each with LevelDriver.h). A level joins by itself once its scene has content:
// the gameplay scenes of the build list whose file holds a level progress tracker.
#include "engine/content/ContentFolder.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/SceneLoader.h"
#include "game/gameplay/level/LevelProgressTracker.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/presentation/EntryMenuPage.h"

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
};

} // namespace gloamwick::testing

/*
 * Draws one load button per listed scene while the developer tools are enabled, and nothing
 * otherwise.
 */
#include "game/gameplay/level/SceneJumpMenu.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/content/SceneManager.h"
#include "engine/rendering/GUI.h"
#include "game/input/DeveloperTools.h"

namespace gloamwick {

GLOAMWICK_CLASS(SceneJumpMenu, engine::MonoBehaviour) {}

void SceneJumpMenu::OnGUI() {
    if (!DeveloperTools::Enabled()) return;
    float y = 100.0f;
    for (const char* scene : kScenes) {
        if (engine::GUI::Button(engine::Rect(150.0f, y, 500.0f, 100.0f), scene))
            engine::SceneManager::LoadSceneAsync(scene);
        // The step is twice the button height, which leaves a gap of 100 between buttons.
        y += 200.0f;
    }
}

} // namespace gloamwick

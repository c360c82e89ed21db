// The continue prompt's icon in level 1's opening conversation: the controls' prompt sprite on the
// bubble's world-space canvas, a 50-unit square centred on the prompt's plate, drawn over it.
#include "tests/integration/LevelOneRun.h"

#include "engine/Transform.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/RenderSystem.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/sdl/Screenshots.h"
#include "engine/rendering/sdl/SoftwareRenderTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/guards/DialogueActor.h"
#include "game/guards/DialogueWatcher.h"
#include "game/input/ControlsManager.h"

#include <cmath>
#include <cstdlib>

namespace gloamwick::testing {
namespace {

namespace fs = std::filesystem;

// The environment variable wins over the system's temp folder. A folder that is already there is
// left as it is, and one that cannot be made throws, which fails the test.
fs::path ArtefactDir() {
    const char* dir = std::getenv("GLOAMWICK_ARTEFACTS");
    const fs::path path = dir != nullptr ? fs::path(dir) : fs::temp_directory_path() / "gloamwick-artefacts";
    fs::create_directories(path);
    return path;
}

class LevelOneContinuePrompt : public LevelOneRun {};

TEST_F(LevelOneContinuePrompt, TheHousekeepersBubbleShowsTheContinueIconOnItsPlate) {
    Play(0);
    // Asserted, not just expected, since the rest of the test needs the conversation open.
    ASSERT_TRUE(WalkUntil(-1, 0, [] { return DialogueWatcher::Instance()->IsInDialogue(); }));
    Step(5);
    engine::GameObject* marrow = engine::GameObject::Find("Marrow");
    ASSERT_NE(marrow, nullptr);
    auto* icon = marrow->GetComponentInChildren<engine::Image>();
    ASSERT_NE(icon, nullptr) << "the prompt shows its icon";
    const ControlsManager& controls = *engine::Object::FindObjectOfType<ControlsManager>();
    EXPECT_EQ(icon->sprite(), controls.GetPromptSprite(0));
    // Two null sprites would pass the comparison above, so this rules that out.
    ASSERT_NE(icon->sprite(), nullptr);
    const engine::Canvas* canvas = engine::Canvas::Of(*icon->gameObject());
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->isWorldSpace());

    // The saved picture is for people to look at; the checks below read pixels from a separate
    // render.
    EXPECT_TRUE(engine::Screenshots::Capture((ArtefactDir() / "level01-continue-prompt.png").string()));
    // The target has the screen's size, so a screen point maps to its pixels one to one.
    engine::SoftwareRenderTarget shot(engine::Screen::width(), engine::Screen::height());
    shot.Draw(engine::RenderSystem::BuildFrame());
    // The plate's centre on the screen (y down), where the icon's dark arrowhead lies.
    const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(canvas->transform()->position());
    // Screen points count y up from the bottom, pixels down from the top: at height 720, a y of
    // 200 is row 520.
    const int x = static_cast<int>(std::lround(at.x)), y = engine::Screen::height() - static_cast<int>(at.y);
    const engine::Color32 centre = shot.PixelAt(x, y);
    EXPECT_LT(centre.r + centre.g + centre.b, 3 * 90) << "the icon's ink at " << x << "," << y;
    // Around it the light plate.
    const engine::Color32 plate = shot.PixelAt(
        x, y - static_cast<int>(std::lround(0.21f * engine::Screen::height() /
                                            (2.0f * engine::Camera::main()->orthographicSize()))));
    // The sample lies 0.21 world units above the centre. The orthographic size is half the view's
    // height, so at height 720 and size 5 a unit is 72 pixels and the offset rounds to 15.
    EXPECT_GT(plate.r + plate.g + plate.b, 3 * 180) << "the plate above the icon";
}

} // namespace
} // namespace gloamwick::testing
